/*
 * Follows the handles components keep and names the assets behind them. Object and component
 * references throw MissingObject when followed without a target, while the name() methods answer
 * with an empty view. Library assets are looked up at the first get(), and asking for a name never
 * triggers that.
 */
#include "platform/Refs.h"

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

// A null object leaves slots_ null, which later tells a never-filled reference from one whose
// object is gone.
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

// asset_ is mutable so this const read can keep its result; a null result would be looked up again
// at the next get().
template <>
void ReadOnFirstUse<ObjectDesc>::read() const {
    asset_ = library_->findTemplate(*name_);
}

template <>
void ReadOnFirstUse<PictureDesc>::read() const {
    asset_ = library_->findPicture(*name_);
}

const ObjectDesc& TemplateRef::operator*() const {
    const ObjectDesc* desc = get();
    if (!desc) throw MissingObject("a template reference is empty");
    return *desc;
}

std::string_view TemplateRef::name() const {
    if (const std::string* later = desc_.nameToRead()) return *later;
    const ObjectDesc* desc = desc_.readAlready();
    if (!desc) return {};
    // The view points into the description's own string, with name standing in when templateName
    // is empty.
    return desc->templateName.empty() ? std::string_view(desc->name) : std::string_view(desc->templateName);
}

std::string_view PictureRef::name() const {
    if (const std::string* later = picture_.nameToRead()) return *later;
    const PictureDesc* picture = picture_.readAlready();
    return picture ? std::string_view(picture->name) : std::string_view{};
}

std::string_view ClipRef::name() const { return clip_ ? std::string_view(clip_->name) : std::string_view{}; }

}  // namespace engine
