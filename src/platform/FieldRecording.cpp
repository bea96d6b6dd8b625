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

class FieldStorageTaker final : public Binder {
public:
    explicit FieldStorageTaker(FieldStorage& into) : into_(into) {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, double&) override {}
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
        return next < kept.size() ? &kept[next++] : nullptr;
    }
    template <class T>
    void give(T& v, T* memory = nullptr) {
        // The same type binds the same fields in the same order.
        if (next_ < from_.values_.size()) {
            if (const T* kept = std::get_if<T>(&from_.values_[next_])) {
                if (memory) v = std::move(*memory);
                v = *kept;  // copying into a text or list with the room reuses its memory
            }
        }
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

void FieldRecording::replayInto(Component& component, FieldStorage* storage) const {
    FieldReplayer replayer(*this, storage);
    component.bind(replayer);
}

void FieldStorage::clear() {
    texts_.clear();
    lists_.clear();
    nextText_ = 0;
    nextList_ = 0;
}

}  // namespace engine
