#include "platform/FieldRecording.h"

#include "platform/Binder.h"
#include "platform/Component.h"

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

class FieldReplayer final : public Binder {
public:
    explicit FieldReplayer(const FieldRecording& from) : from_(from) {}
    void field(std::string_view, bool& v) override { give(v); }
    void field(std::string_view, int& v) override { give(v); }
    void field(std::string_view, float& v) override { give(v); }
    void field(std::string_view, double& v) override { give(v); }
    void field(std::string_view, std::string& v) override { give(v); }
    void field(std::string_view, Vec3& v) override { give(v); }
    void field(std::string_view, ObjectRef&) override { ++next_; }
    void field(std::string_view, AnyComponentRef&) override { ++next_; }
    void field(std::string_view, TemplateRef& v) override { give(v); }
    void field(std::string_view, std::vector<TemplateRef>& v) override { give(v); }
    void field(std::string_view, ClipRef& v) override { give(v); }
    void field(std::string_view, PictureRef& v) override { give(v); }
    void field(std::string_view, AnimatorRef& v) override { give(v); }

private:
    template <class T>
    void give(T& v) {
        // The same type binds the same fields in the same order.
        if (next_ < from_.values_.size())
            if (const T* kept = std::get_if<T>(&from_.values_[next_])) v = *kept;
        ++next_;
    }
    const FieldRecording& from_;
    std::size_t next_ = 0;
};

FieldRecording FieldRecording::of(Component& component) {
    FieldRecording recording;
    FieldRecorder recorder(recording);
    component.bind(recorder);
    return recording;
}

void FieldRecording::replayInto(Component& component) const {
    FieldReplayer replayer(*this);
    component.bind(replayer);
}

}  // namespace engine
