#include "platform/AssetCheck.h"

#include "platform/ClipSynth.h"
#include "platform/ComponentRegistry.h"
#include "platform/FieldBinding.h"

#include <set>

namespace engine {

namespace {

void namesIn(const ObjectDesc& desc, std::set<std::string>& names) {
    names.insert(desc.name);
    for (const auto& child : desc.children) namesIn(child, names);
}

class Checker {
public:
    Checker(const AssetLibrary& assets, const ComponentRegistry& registry, std::vector<AssetProblem>& problems)
        : assets_(assets), registry_(registry), problems_(problems) {
        for (const auto& [name, scene] : assets.scenes())
            for (const auto& object : scene.objects) namesIn(object, anySceneNames_);
    }

    // `reachable`: the object names a reference here may name.
    void object(const ObjectDesc& desc, const std::string& where, const std::set<std::string>& reachable) {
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
        }
        for (const auto& child : desc.children) object(child, here, reachable);
    }

    void scenes() {
        for (const auto& [name, scene] : assets_.scenes()) {
            std::set<std::string> names;
            for (const auto& o : scene.objects) namesIn(o, names);
            for (const auto& o : scene.objects) object(o, "scene " + name, names);
        }
    }

    void templates() {
        for (const auto& [name, desc] : assets_.templates()) {
            // A template reaches its own objects and, once placed, those of a scene.
            std::set<std::string> names = anySceneNames_;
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
    std::set<std::string> anySceneNames_;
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
