#pragma once
// The values of a component's bound fields, kept so that another component
// of the same type can be given them again without reading the assets: a
// template's instance rebuilt in place takes the values its template gave
// the first one. References to objects and components are not kept (an
// instance with those is never rebuilt in place).
#include "platform/Refs.h"
#include "platform/Vec3.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

class Component;

// The memory of a component's texts and lists of templates, taken from it
// before it goes, so that the component rebuilt in its place is given its
// template's values without allocating again.
class FieldStorage {
public:
    void takeFrom(Component& component);
    // Once every component has been given its values: empty, keeping the
    // room for the next time.
    void clear();

private:
    friend class FieldStorageTaker;
    friend class FieldReplayer;
    std::vector<std::string> texts_;
    std::vector<std::vector<TemplateRef>> lists_;
    std::size_t nextText_ = 0;
    std::size_t nextList_ = 0;
};

class FieldRecording {
public:
    static FieldRecording of(Component& component);
    // Forgets the values that a new component of the type has already, as
    // its constructor gives them (the recording of one made just now): the
    // component rebuilt in place then takes only the others. A float is the
    // same only to the bit.
    void keepOnlyChangesFrom(const FieldRecording& constructed);
    // Whether a replay sets a text or a list, which take their memory from
    // storage when there is some.
    bool setsTextsOrLists() const;
    // With storage, the fields take their memory from it, in the order the
    // components of the same types gave it.
    void replayInto(Component& component, FieldStorage* storage = nullptr) const;

private:
    friend class FieldRecorder;
    friend class FieldReplayer;
    using Value = std::variant<std::monostate, bool, int, float, double, std::string, Vec3, TemplateRef,
                               std::vector<TemplateRef>, ClipRef, PictureRef, AnimatorRef>;
    std::vector<Value> values_;
    bool replays_ = true;  // whether any value is left to set
};

}  // namespace engine
