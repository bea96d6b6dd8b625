#include "platform/AssetCheck.h"

#include "platform/AssetRules.h"
#include "platform/ClipSynth.h"
#include "platform/ComponentRegistry.h"
#include "platform/FieldBinding.h"

#include <map>
#include <functional>

namespace engine {

namespace {

// The objects a lookup by name can find, by name (the first one counts).
using Reachable = std::map<std::string, const ObjectDesc*, std::less<>>;

void namesIn(const ObjectDesc& desc, Reachable& names) {
    names.emplace(desc.name, &desc);
    for (const auto& child : desc.children) namesIn(child, names);
}

class ComponentRules final : public AssetRules {
public:
    using Sink = std::function<void(const std::string&)>;
    ComponentRules(const AssetLibrary& assets, const ObjectDesc& owner, const Reachable& reachable, Sink problem)
        : assets_(assets), owner_(owner), reachable_(reachable), problem_(std::move(problem)) {}

    void require(bool holds, const std::string& need) override {
        if (!holds) problem_("needs " + need);
    }
    const AssetLibrary& assets() const override { return assets_; }
    const ObjectDesc& owner() const override { return owner_; }
    const ObjectDesc* sceneObject(std::string_view name) const override {
        auto it = reachable_.find(name);
        return it == reachable_.end() ? nullptr : it->second;
    }

private:
    const AssetLibrary& assets_;
    const ObjectDesc& owner_;
    const Reachable& reachable_;
    Sink problem_;
};

class Checker {
public:
    Checker(const AssetLibrary& assets, const ComponentRegistry& registry, std::vector<AssetProblem>& problems)
        : assets_(assets), registry_(registry), problems_(problems) {
        for (const auto& [name, scene] : assets.scenes())
            for (const auto& object : scene.objects) namesIn(object, anySceneNames_);
    }

    // `reachable`: the object names a reference here may name.
    void object(const ObjectDesc& desc, const std::string& where, const Reachable& reachable) {
        const std::string here = where + "/" + desc.name;
        for (const ComponentDesc& cd : desc.components) {
            auto component = registry_.create(cd.type);
            if (!component) {
                problems_.push_back({desc.file, here, "unknown component type \"" + cd.type + "\""});
                continue;
            }
            const std::string owner = here + " " + cd.type;
            AssetFieldReader reader(cd.fields, assets_, [&](const std::string& field, const std::string& message) {
                problems_.push_back({desc.file, owner + "." + field, message});
            });
            component->bind(reader);
            for (const auto& key : reader.unusedKeys())
                problems_.push_back({desc.file, owner, "unknown field \"" + key + "\""});
            for (const auto& ref : reader.pendingReferences()) {
                if (!reachable.count(ref.objectName))
                    problems_.push_back({desc.file, owner + "." + ref.field,
                                         "names the object \"" + ref.objectName + "\", which is not there"});
            }
            ComponentRules rules(assets_, desc, reachable,
                                 [&](const std::string& message) { problems_.push_back({desc.file, owner, message}); });
            component->requireAssets(rules);
        }
        for (const auto& child : desc.children) object(child, here, reachable);
    }

    void scenes() {
        for (const auto& [name, scene] : assets_.scenes()) {
            Reachable names;
            for (const auto& o : scene.objects) namesIn(o, names);
            for (const auto& o : scene.objects) object(o, "scene " + name, names);
        }
    }

    void templates() {
        for (const auto& [name, desc] : assets_.templates()) {
            // A template reaches its own objects and, once placed, those of a scene.
            Reachable names = anySceneNames_;
            namesIn(desc, names);
            object(desc, "template", names);
        }
    }

    void clips() {
        for (const auto& [name, clip] : assets_.clips())
            if (auto bad = validateClipRecipe(clip.recipe)) problems_.push_back({"clips", name, *bad});
    }

private:
    const AssetLibrary& assets_;
    const ComponentRegistry& registry_;
    std::vector<AssetProblem>& problems_;
    Reachable anySceneNames_;
};

}  // namespace

std::vector<AssetProblem> checkAssets(const AssetLibrary& assets, const ComponentRegistry& registry) {
    std::vector<AssetProblem> problems;
    Checker checker(assets, registry, problems);
    checker.scenes();
    checker.templates();
    checker.clips();
    return problems;
}

}  // namespace engine
