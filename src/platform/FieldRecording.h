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

class FieldRecording {
public:
    static FieldRecording of(Component& component);
    void replayInto(Component& component) const;

private:
    friend class FieldRecorder;
    friend class FieldReplayer;
    using Value = std::variant<std::monostate, bool, int, float, double, std::string, Vec3, TemplateRef,
                               std::vector<TemplateRef>, ClipRef, PictureRef, AnimatorRef>;
    std::vector<Value> values_;
};

}  // namespace engine
