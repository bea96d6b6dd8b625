/*
 * Keeps one entry per component type and makes components from it, either on the heap by name or
 * in storage the caller supplies. Both ways pass through stepsOf, which copies the type's step
 * flags and creation order into the new component; renew instead resets a component that already
 * carries them.
 */
#include "platform/ComponentRegistry.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/SoundPlayer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace engine {

ComponentRegistry::ComponentRegistry() {
    add<Canvas>(-1000);  // before anything that lays itself out under it
    add<Sprite>();
    add<Text>();
    add<Button>();
    add<SoundPlayer>();
    add<Animator>();
}

Component* ComponentRegistry::stepsOf(const Type& type, Component* made) {
    made->framed_ = type.framed;
    made->lateFramed_ = type.lateFramed;
    made->createStep_ = type.createStep;
    made->startStep_ = type.startStep;
    made->destroyStep_ = type.destroyStep;
    made->creationOrder_ = type.creationOrder;
    return made;
}

const ComponentRegistry::Type* ComponentRegistry::find(std::string_view type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view type) const {
    auto it = types_.find(type);
    // An unregistered name gives null, not an exception.
    if (it == types_.end()) return nullptr;
    std::unique_ptr<Component> made = it->second.make();
    stepsOf(it->second, made.get());
    return made;
}

Component* ComponentRegistry::recreate(const Type& type, void* storage) const {
    return stepsOf(type, type.makeAt(storage));
}

// Only for types with kPlainValues: for the others assign is null and must not be called. The
// assignment leaves the Component base untouched, so the progress flags are cleared by hand, while
// the object, the clock and the step flags stay as they were.
void ComponentRegistry::renew(const Type& type, Component& component, const Component& values) {
    type.assign(component, values);
    component.enlisted_ = 0;
    component.created_ = false;
    component.started_ = false;
    component.startQueued_ = false;
    component.ended_ = false;
    component.timed_ = false;
}

int ComponentRegistry::creationOrder(std::string_view type) const {
    auto it = types_.find(type);
    // An unknown type gives 0, the same as a type registered with the default order.
    return it == types_.end() ? 0 : it->second.creationOrder;
}

std::vector<std::string_view> ComponentRegistry::typeNames() const {
    std::vector<std::string_view> names;
    for (const auto& [name, entry] : types_) names.push_back(name);
    return names;
}

std::string_view ComponentRegistry::canonicalName(std::string_view type) const {
    auto it = types_.find(type);
    // Returns the map's key, not the argument, so the result does not depend on the caller's
    // buffer.
    return it == types_.end() ? std::string_view{} : it->first;
}

}  // namespace engine
