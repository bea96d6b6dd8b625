/*
 * Copies the bound values of one component so that others of the same type can be given them
 * without going back to names or JSON. FieldRecorder fills one slot per field in binding order and
 * FieldReplayer walks the same order, so a field is known only by its position. Comparing with a
 * recording of a constructed component blanks the slots that need no setting. FieldStorage passes
 * the memory of old texts and lists on to a replay.
 */
#include "platform/FieldRecording.h"

#include "platform/Binder.h"
#include "platform/Component.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine {

class FieldRecorder final : public Binder {
public:
    explicit FieldRecorder(FieldRecording& out) : out_(out) {}
    void field(std::string_view, bool& v) override { keep(v); }
    void field(std::string_view, int& v) override { keep(v); }
    void field(std::string_view, float& v) override { keep(v); }
    void field(std::string_view, double& v) override { keep(v); }
    void field(std::string_view, std::string& v) override { keep(v); }
    void field(std::string_view, Vec3& v) override { keep(v); }
    // The reference is not recorded, but its slot is still needed: for fields bool, object, int
    // the slots are 0, 1 and 2, and without it the int would be looked up one place off.
    void field(std::string_view, ObjectRef&) override { out_.values_.emplace_back(); }
    void field(std::string_view, AnyComponentRef&) override { out_.values_.emplace_back(); }
    void field(std::string_view, TemplateRef& v) override { keep(v); }
    void field(std::string_view, std::vector<TemplateRef>& v) override { keep(v); }
    void field(std::string_view, ClipRef& v) override { keep(v); }
    void field(std::string_view, PictureRef& v) override { keep(v); }
    void field(std::string_view, AnimatorRef& v) override { keep(v); }

private:
    template <class T>
    void keep(const T& v) {
        out_.values_.emplace_back(v);
    }
    FieldRecording& out_;
};

class FieldStorageTaker final : public Binder {
public:
    explicit FieldStorageTaker(FieldStorage& into) : into_(into) {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
    // Moving leaves the field valid but with unspecified contents, so take only from a component
    // whose texts and lists are no longer needed.
    void field(std::string_view, std::string& v) override { into_.texts_.push_back(std::move(v)); }
    void field(std::string_view, Vec3&) override {}
    void field(std::string_view, ObjectRef&) override {}
    void field(std::string_view, AnyComponentRef&) override {}
    void field(std::string_view, TemplateRef&) override {}
    void field(std::string_view, std::vector<TemplateRef>& v) override { into_.lists_.push_back(std::move(v)); }
    void field(std::string_view, ClipRef&) override {}
    void field(std::string_view, PictureRef&) override {}
    void field(std::string_view, AnimatorRef&) override {}

private:
    FieldStorage& into_;
};

void FieldStorage::takeFrom(Component& component) {
    FieldStorageTaker taker(*this);
    component.bind(taker);
}

class FieldReplayer final : public Binder {
public:
    FieldReplayer(const FieldRecording& from, FieldStorage* storage) : from_(from), storage_(storage) {}
    void field(std::string_view, bool& v) override { give(v); }
    void field(std::string_view, int& v) override { give(v); }
    void field(std::string_view, float& v) override { give(v); }
    void field(std::string_view, double& v) override { give(v); }
    void field(std::string_view, std::string& v) override {
        // A spare is drawn for each text field, even one whose slot is blank, so the second text
        // field gets the second text's memory.
        give(v, storage_ ? spare(storage_->texts_, storage_->nextText_) : nullptr);
    }
    void field(std::string_view, Vec3& v) override { give(v); }
    void field(std::string_view, ObjectRef&) override { ++next_; }
    void field(std::string_view, AnyComponentRef&) override { ++next_; }
    void field(std::string_view, TemplateRef& v) override { give(v); }
    void field(std::string_view, std::vector<TemplateRef>& v) override {
        give(v, storage_ ? spare(storage_->lists_, storage_->nextList_) : nullptr);
    }
    void field(std::string_view, ClipRef& v) override { give(v); }
    void field(std::string_view, PictureRef& v) override { give(v); }
    void field(std::string_view, AnimatorRef& v) override { give(v); }

private:
    // A text or list of the last instance's, taken in the order it gave them.
    template <class T>
    static T* spare(std::vector<T>& kept, std::size_t& next) {
        // Null once the spares run out. The position lives in the storage, not in the replayer, so
        // a later replay with the same storage carries on where this one stopped.
        return next < kept.size() ? &kept[next++] : nullptr;
    }
    template <class T>
    void give(T& v, T* memory = nullptr) {
        // The same type binds the same fields in the same order.
        if (next_ < from_.values_.size()) {
            // A blank slot holds no T, so the field keeps the value its constructor gave it.
            if (const T* kept = std::get_if<T>(&from_.values_[next_])) {
                if (memory) v = std::move(*memory);
                v = *kept;  // copying into a text or list with the room reuses its memory
            }
        }
        // Advances whether or not a value was set, to stay in step with the slots.
        ++next_;
    }
    const FieldRecording& from_;
    FieldStorage* storage_;
    std::size_t next_ = 0;
};

FieldRecording FieldRecording::of(Component& component) {
    FieldRecording recording;
    FieldRecorder recorder(recording);
    component.bind(recorder);
    return recording;
}

namespace {

// Floats to the bit: 0 and -0 differ, and a NaN is the same as itself.
template <class F>
bool sameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof(F)) == 0;
}

// Whether a recorded value is certainly the constructed one. References are
// the same only when both are empty: a named picture and the one it names
// would compare unlike.
struct SameValue {
    // A wrong no costs only a needless assignment, but a wrong yes would lose a value. With 0.0
    // constructed and -0.0 recorded the bits differ, so -0.0 is kept and replayed.
    template <class T>
    bool operator()(const T& a, const T& b) const {
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
            return sameBits(a, b);
        else if constexpr (std::is_same_v<T, Vec3>)
            return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
        else if constexpr (std::is_same_v<T, std::vector<TemplateRef>>)
            return a.empty() && b.empty();
        else if constexpr (std::is_same_v<T, TemplateRef> || std::is_same_v<T, ClipRef> ||
                           std::is_same_v<T, PictureRef> || std::is_same_v<T, AnimatorRef>)
            return !a && !b;
        else
            return a == b;
    }
    // std::visit needs an answer for each pair of types; this one takes the mixed pairs, such as a
    // text against a blank slot.
    template <class T, class U>
    bool operator()(const T&, const U&) const {
        return false;
    }
};

}  // namespace

void FieldRecording::keepOnlyChangesFrom(const FieldRecording& constructed) {
    // A type that binds other fields for other values is replayed in full.
    if (constructed.values_.size() != values_.size()) return;
    // Slots are blanked, never removed, since position identifies the field. Recorded 5, "a", 1.5
    // against constructed 5, "b", 1.5 leaves blank, "a", blank, and a replay sets just the text.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (std::visit(SameValue{}, values_[i], constructed.values_[i])) values_[i] = std::monostate{};
    replays_ = std::any_of(values_.begin(), values_.end(),
                           [](const Value& v) { return !std::holds_alternative<std::monostate>(v); });
}

// Blanked slots do not count, so a text equal to the constructed one does not make this true.
bool FieldRecording::setsTextsOrLists() const {
    return std::any_of(values_.begin(), values_.end(), [](const Value& v) {
        return std::holds_alternative<std::string>(v) || std::holds_alternative<std::vector<TemplateRef>>(v);
    });
}

// Expects a freshly constructed component, because blank slots leave its present values alone.
void FieldRecording::replayInto(Component& component, FieldStorage* storage) const {
    if (!replays_) return;  // nothing to set: the constructor gave every value
    FieldReplayer replayer(*this, storage);
    component.bind(replayer);
}

// The counters must go back together with the vectors, or the next texts and lists taken would be
// skipped.
void FieldStorage::clear() {
    texts_.clear();
    lists_.clear();
    nextText_ = 0;
    nextList_ = 0;
}

}  // namespace engine
