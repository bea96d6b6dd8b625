#pragma once
// What a component needs of the assets beyond the kinds of its fields and
// the game's list rules (AssetContract.h): the tag and the components of a
// template it instantiates, the animation parameters it sets, the scene objects it
// looks up by name. A component states it in requireAssets(); the asset
// check calls that with the component's fields read from the assets and
// reports every need that is not met, against the component.
#include "platform/Animation.h"
#include "platform/Refs.h"

#include <string>
#include <string_view>

namespace engine {

class AssetLibrary;
struct ObjectDesc;

class AssetRules {
public:
    virtual ~AssetRules() = default;

    // A problem unless `holds`; `need` says, as a phrase, what was needed.
    virtual void require(bool holds, const std::string& need) = 0;
    virtual const AssetLibrary& assets() const = 0;
    // The object the component sits on, as the assets describe it.
    virtual const ObjectDesc& owner() const = 0;
    // The object a lookup by that name finds: in the component's own scene,
    // or for a template in any scene (it can be placed in any). Null if none.
    virtual const ObjectDesc* sceneObject(std::string_view name) const = 0;

    // The template is there and carries the tag (unless empty) and a
    // component of the type (unless empty). Lists of templates are the
    // game's list rules' (AssetContract.h).
    void templ(std::string_view field, const TemplateRef& t, std::string_view tag, std::string_view component);
    void clip(std::string_view field, const ClipRef& c);
    // The object has an animation state machine with that parameter.
    void animationParameter(const ObjectDesc& object, std::string_view parameter, ParameterKind kind);
    // A scene object with that name, carrying a component of the type.
    void sceneObjectWith(std::string_view name, std::string_view component);
    // The owner carries a component of the type.
    void ownerHas(std::string_view component);

    static bool hasComponent(const ObjectDesc& object, std::string_view type);
};

}  // namespace engine
