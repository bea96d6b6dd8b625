#include "platform/AssetRules.h"

#include "platform/Assets.h"

namespace engine {

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

bool AssetRules::hasComponent(const ObjectDesc& object, std::string_view type) {
    for (const ComponentDesc& c : object.components)
        if (c.type == type) return true;
    return false;
}

void AssetRules::templ(std::string_view field, const TemplateRef& t, std::string_view tag,
                       std::string_view component) {
    require(bool(t), std::string(field) + " names a template");
    if (!t) return;
    const ObjectDesc& desc = *t;
    if (!tag.empty())
        require(desc.tag == tag, std::string(field) + " (" + desc.templateName + ") carries the tag " + quoted(tag));
    if (!component.empty())
        require(hasComponent(desc, component),
                std::string(field) + " (" + desc.templateName + ") carries a " + std::string(component));
}

void AssetRules::clip(std::string_view field, const ClipRef& c) { require(bool(c), std::string(field) + " names a clip"); }

void AssetRules::animationParameter(const ObjectDesc& object, std::string_view parameter, ParameterKind kind) {
    const AnimatorDesc* controller = nullptr;
    for (const ComponentDesc& c : object.components) {
        if (c.type != "Animator" || !c.fields.contains("controller") || !c.fields["controller"].is_string()) continue;
        controller = assets().findAnimator(c.fields["controller"].get<std::string>());
    }
    const std::string need = object.name + " has an animation with the parameter " + quoted(parameter);
    if (!controller) {
        require(false, need);
        return;
    }
    auto it = controller->parameters.find(parameter);
    require(it != controller->parameters.end() && it->second == kind, need + " of the right kind");
}

void AssetRules::sceneObjectWith(std::string_view name, std::string_view component) {
    const ObjectDesc* found = sceneObject(name);
    require(found != nullptr, "a scene object named " + quoted(name));
    if (found && !component.empty())
        require(hasComponent(*found, component), quoted(name) + " carries a " + std::string(component));
}

void AssetRules::ownerHas(std::string_view component) {
    require(hasComponent(owner(), component), owner().name + " carries a " + std::string(component));
}

}  // namespace engine
