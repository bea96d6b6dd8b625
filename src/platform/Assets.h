#pragma once
// What a scene editor would hold, loaded from the JSON files of the assets
// folder: scenes, object templates, pictures, sound clips and animation state
// machines. Every file is one JSON object whose keys say what it holds:
//
//   {"scene":     {"name": "...", "index": 0, "objects": [OBJECT, ...]},
//    "templates": {"name": OBJECT, ...},
//    "pictures":  {"name": PICTURE, ...},
//    "clips":     {"name": RECIPE, ...},
//    "animators": {"name": ANIMATOR, ...},
//    "game":      {"startScene": "..."},
//    "extend":    {"scene": "...", "objects": [OBJECT, ...]}}
//
// "extend" adds objects to a scene described in another file, so that each
// part of the game keeps its own objects of a shared scene in its own file.
// An added object with "under": "NAME" goes under the scene's object of that
// name (its first in the scene's tree), otherwise at the top. Extensions
// apply in the order of their file names.
//
// OBJECT: {"name", "tag", "active", "position": [x,y,z], "scale": [x,y,z],
//          "components": [{"type": "...", FIELD: VALUE, ...}],
//          "children": [OBJECT, ...],
//          "use": "template"}   -- start from another template, then override
#include "platform/Anchor.h"
#include "platform/Animation.h"
#include "platform/AssetIndex.h"
#include "platform/Clip.h"
#include "platform/Picture.h"
#include "platform/Vec3.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetProblem {
    std::string file;
    std::string where;  // the object or JSON path inside the file
    std::string message;
    std::string text() const;
};

struct ComponentDesc {
    std::string type;
    nlohmann::json fields;  // every key but "type"
};

struct ObjectDesc {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    Anchor anchor;  // on a canvas: the edge or corner it keeps its place from
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string file;          // where it was described, for messages
    std::string templateName;  // the library's name for it, when it is a template
};

struct SceneDesc {
    std::string name;
    int index = -1;
    std::vector<ObjectDesc> objects;
    std::string file;
};

// How much of the pictures a library reads at once. A run that never draws
// (the headless runner) reads a picture when it is first looked up: its file
// is checked to be well-formed JSON at load, and a picture that turns out
// unreadable then is simply missing (the asset check reports why). Such a
// library grows as it is looked up, so it belongs to one thread.
//
// Given as well the build's index of the very same files (so known to load
// without a problem), such a library reads nothing at load but the files:
// templates, scenes, clips and animators too are read when first looked up.
// A library that must refuse what it cannot read before it starts (a window)
// reads on first use only such indexed files, and any others whole at load.
enum class PictureReading {
    AllAtLoad,
    OnFirstUse,
    OnFirstUseWhenIndexed,
};

class AssetLibrary {
public:
    // Loads every *.json file below the folder. Problems (unreadable files,
    // JSON errors with their line and column, malformed entries) are added
    // to the list; what could be read is kept.
    static AssetLibrary load(const std::filesystem::path& folder, std::vector<AssetProblem>& problems,
                             PictureReading pictures = PictureReading::AllAtLoad,
                             const AssetIndex* index = nullptr);
    // The text of every *.json file below the folder by its name relative to
    // it, in name order; files that cannot be read are problems.
    static std::map<std::string, std::string> readFolder(const std::filesystem::path& folder,
                                                         std::vector<AssetProblem>& problems);
    // The same from documents already in memory (tests): file name → JSON text.
    static AssetLibrary fromDocuments(const std::map<std::string, std::string>& documents,
                                      std::vector<AssetProblem>& problems,
                                      PictureReading pictures = PictureReading::AllAtLoad,
                                      const AssetIndex* index = nullptr);
    // True when an index let the library set every entry aside at load.
    bool indexed() const { return indexed_; }

    const ObjectDesc* findTemplate(std::string_view name) const;
    const Clip* findClip(std::string_view name) const;
    const PictureDesc* findPicture(std::string_view name) const;
    // A picture this library has not read yet and knows to be sound (it has
    // the build's index of its files): the name to read it by when it is
    // first needed, valid as long as the library. Null for any other.
    const std::string* pictureToReadLater(std::string_view name) const;
    // The same for a template.
    const std::string* templateToReadLater(std::string_view name) const;
    const AnimatorDesc* findAnimator(std::string_view name) const;
    const SceneDesc* findScene(std::string_view name) const;
    const SceneDesc* findScene(int buildIndex) const;
    const std::string& startScene() const { return startScene_; }

    // Every scene's name, whether read yet or not.
    std::vector<std::string> sceneNames() const;

    // The entries read so far: all of them unless they are read on first use.
    const std::map<std::string, ObjectDesc, std::less<>>& templates() const { return templates_; }
    const std::map<std::string, SceneDesc, std::less<>>& scenes() const { return scenes_; }
    const std::map<std::string, Clip, std::less<>>& clips() const { return clips_; }
    const std::map<std::string, PictureDesc, std::less<>>& pictures() const { return pictures_; }
    const std::map<std::string, AnimatorDesc, std::less<>>& animators() const { return animators_; }

private:
    static AssetLibrary fromTexts(std::map<std::string, std::string>&& documents, std::vector<AssetProblem>& problems,
                                  PictureReading pictures, const AssetIndex* index);
    void addDocument(const std::string& file, const std::string& text, std::vector<AssetProblem>& problems);
    void readDocument(const std::string& file, const std::string& text, std::vector<AssetProblem>& problems);
    // Keeps a well-formed document's pictures unread and gives the rest of
    // it, byte for byte in place, in `rest`; false leaves the document as it is.
    bool setPicturesAside(const std::string& file, const std::string& text, std::vector<AssetProblem>& problems,
                          std::string& rest);
    // Keeps every entry of indexed documents unread.
    void setAllAside(std::map<std::string, std::string>&& documents, const AssetIndex& index);
    const PictureDesc* readPictureSetAside(std::string_view name) const;
    const ObjectDesc* readTemplateSetAside(std::string_view name) const;
    const SceneDesc* readSceneSetAside(std::string_view name) const;
    const Clip* readClipSetAside(std::string_view name) const;
    const AnimatorDesc* readAnimatorSetAside(std::string_view name) const;
    // An entry not read yet: its JSON text in a document kept for it.
    struct SetAside {
        std::string file;
        std::string_view json;
        int number = -1;  // a scene's build index
        bool taken = false;  // read, or being read
    };
    const SetAside* unreadEntry(std::string_view section, std::string_view name) const;
    static nlohmann::json parseSetAside(const SetAside& aside);
    void finish(std::vector<AssetProblem>& problems);

    // A template's JSON before "use" links are expanded, read now if it was set aside.
    const nlohmann::json* rawTemplate(std::string_view name) const;
    bool readTemplate(const std::string& name, const std::string& file, nlohmann::json raw,
                      std::vector<AssetProblem>& problems, ObjectDesc& out) const;
    // Both take the objects out of `value`.
    void readSceneObjects(nlohmann::json& value, std::vector<AssetProblem>& problems, SceneDesc& scene) const;
    void extendWith(SceneDesc& scene, const std::string& file, nlohmann::json& value,
                    std::vector<AssetProblem>& problems) const;
    bool readClip(const std::string& name, nlohmann::json entry, std::vector<AssetProblem>& problems) const;
    bool readAnimator(const std::string& name, const std::string& file, const nlohmann::json& entry,
                      std::vector<AssetProblem>& problems) const;

    // Each grows as entries set aside are first looked up.
    mutable std::map<std::string, ObjectDesc, std::less<>> templates_;
    mutable std::map<std::string, SceneDesc, std::less<>> scenes_;
    mutable std::map<std::string, Clip, std::less<>> clips_;
    mutable std::map<std::string, PictureDesc, std::less<>> pictures_;
    mutable std::map<std::string, AnimatorDesc, std::less<>> animators_;
    std::string startScene_;
    std::string startSceneFile_;
    // Raw template JSON kept until "use" links are expanded; when templates
    // are read on first use, that of each template another uses, for good.
    struct RawTemplate {
        std::string file;
        nlohmann::json json;
    };
    mutable std::map<std::string, RawTemplate, std::less<>> rawTemplates_;
    std::vector<std::pair<std::string, nlohmann::json>> rawScenes_;
    std::vector<std::pair<std::string, nlohmann::json>> rawExtensions_;
    // Entries not read yet.
    PictureReading pictureReading_ = PictureReading::AllAtLoad;
    bool indexed_ = false;
    std::vector<std::unique_ptr<const std::string>> keptDocuments_;
    mutable std::map<std::string, SetAside, std::less<>> picturesSetAside_;
    // By section ("templates", "clips", "animators", "scene"), then name.
    std::map<std::string, std::map<std::string, SetAside, std::less<>>, std::less<>> unread_;
    // What "extend" adds, by the scene it extends, in the order of the files.
    std::vector<std::pair<std::string, SetAside>> extensionsSetAside_;
};

}  // namespace engine
