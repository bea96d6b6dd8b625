#include "platform/Refs.h"

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

ObjectRef::ObjectRef(GameObject* object) {
    if (!object) return;
    slots_ = &object->scene_->objectSlots();
    slot_ = object->slot_;
    generation_ = object->generation_;
}

GameObject& ObjectRef::required() const {
    if (GameObject* o = get()) return *o;
    throw MissingObject(slots_ ? "a referenced object has been destroyed" : "an object reference is empty");
}

void AnyComponentRef::missing() const {
    throw MissingObject("a component reference to " + std::string(wantedType()) + " is empty");
}

const ObjectDesc& TemplateRef::operator*() const {
    if (!get()) throw MissingObject("a template reference is empty");
    return *desc_;
}

std::string_view TemplateRef::name() const {
    if (!desc_) return name_ ? std::string_view(*name_) : std::string_view{};
    return desc_->templateName.empty() ? std::string_view(desc_->name) : std::string_view(desc_->templateName);
}

void TemplateRef::read() const { desc_ = library_->findTemplate(*name_); }

void PictureRef::read() const { picture_ = library_->findPicture(*name_); }

std::string_view PictureRef::name() const {
    if (picture_) return picture_->name;
    return name_ ? std::string_view(*name_) : std::string_view{};
}

std::string_view ClipRef::name() const { return clip_ ? std::string_view(clip_->name) : std::string_view{}; }

}  // namespace engine
