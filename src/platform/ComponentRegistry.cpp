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

Component* ComponentRegistry::stepsOf(const Entry& entry, Component* made) {
    made->framed_ = entry.framed;
    made->lateFramed_ = entry.lateFramed;
    return made;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view type) const {
    auto it = types_.find(type);
    if (it == types_.end()) return nullptr;
    std::unique_ptr<Component> made = it->second.make();
    stepsOf(it->second, made.get());
    return made;
}

Component* ComponentRegistry::recreate(std::string_view type, void* storage) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : stepsOf(it->second, it->second.makeAt(storage));
}

int ComponentRegistry::creationOrder(std::string_view type) const {
    auto it = types_.find(type);
    return it == types_.end() ? 0 : it->second.creationOrder;
}

std::vector<std::string_view> ComponentRegistry::typeNames() const {
    std::vector<std::string_view> names;
    for (const auto& [name, entry] : types_) names.push_back(name);
    return names;
}

std::string_view ComponentRegistry::canonicalName(std::string_view type) const {
    auto it = types_.find(type);
    return it == types_.end() ? std::string_view{} : it->first;
}

}  // namespace engine
