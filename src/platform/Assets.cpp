#include "platform/Assets.h"

#include "platform/FieldBinding.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

using json = nlohmann::json;

std::string AssetProblem::text() const {
    std::string out = file;
    if (!where.empty()) out += ": " + where;
    return out + ": " + message;
}

namespace {

struct Reader {
    std::string file;
    std::vector<AssetProblem>& problems;
    void problem(const std::string& where, const std::string& message) const {
        problems.push_back({file, where, message});
    }
};

// Where the parser stops in a text it cannot read. Errors such as a number
// too large for a double come without a position of their own; going over the
// text again without building anything finds it.
class FailureLocator final : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        // The parser stops after the whole of a number it cannot hold; an
        // editor should go to its start. Other errors are where it stopped.
        constexpr int kNumberTooLarge = 406;
        at = e.id == kNumberTooLarge && position >= token.size() ? position - token.size() + 1 : position;
        return false;
    }
    std::size_t at = 0;
};

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < std::min<std::size_t>(byte, text.size() + 1); ++i) {
        if (text[i] == '\n') line++, column = 1;
        else column++;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool readVec3(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (const auto& v : j)
        if (!isFloatNumber(v)) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    return true;
}

// Merges an override into a base object description ("use"): plain keys
// replace, components of a type the base has merge their fields, other
// components and all children are added.
json mergeObject(json base, const json& over) {
    for (const auto& [key, value] : over.items()) {
        if (key == "use") continue;
        if (key == "components" && value.is_array() && base.contains("components")) {
            for (const auto& c : value) {
                auto same = std::find_if(base["components"].begin(), base["components"].end(), [&](const json& b) {
                    return b.is_object() && c.is_object() && b.value("type", "") == c.value("type", "");
                });
                if (same != base["components"].end()) {
                    for (const auto& [fk, fv] : c.items()) (*same)[fk] = fv;
                } else {
                    base["components"].push_back(c);
                }
            }
        } else if (key == "children" && value.is_array() && base.contains("children")) {
            for (const auto& c : value) base["children"].push_back(c);
        } else {
            base[key] = value;
        }
    }
    return base;
}

}  // namespace

class ObjectDescReader {
public:
    ObjectDescReader(const Reader& reader, const std::map<std::string, json, std::less<>>& raw)
        : reader_(reader), raw_(raw) {}

    // Expands "use" links (with a guard against cycles) before reading.
    bool expand(const json& j, const std::string& where, json& out, std::set<std::string>& seen) const {
        if (!j.is_object()) {
            reader_.problem(where, "an object description must be a JSON object");
            return false;
        }
        json node = j;
        if (node.contains("use")) {
            if (!node["use"].is_string()) {
                reader_.problem(where, "\"use\" must name a template");
                return false;
            }
            std::string base = node["use"].get<std::string>();
            auto found = raw_.find(base);
            if (found == raw_.end()) {
                reader_.problem(where, "\"use\" names the unknown template \"" + base + "\"");
                return false;
            }
            if (!seen.insert(base).second) {
                reader_.problem(where, "\"use\" of template \"" + base + "\" goes round in a circle");
                return false;
            }
            json expandedBase;
            if (!expand(found->second, where + " (use " + base + ")", expandedBase, seen)) return false;
            seen.erase(base);
            node = mergeObject(expandedBase, node);
        }
        if (node.contains("children") && node["children"].is_array()) {
            for (std::size_t i = 0; i < node["children"].size(); ++i) {
                json child;
                std::set<std::string> childSeen = seen;
                if (!expand(node["children"][i], where + "/children/" + std::to_string(i), child, childSeen))
                    return false;
                node["children"][i] = child;
            }
        }
        out = std::move(node);
        return true;
    }

    bool read(const json& j, const std::string& where, ObjectDesc& out) const {
        bool ok = true;
        out.file = reader_.file;
        for (const auto& [key, value] : j.items()) {
            const std::string at = where + "/" + key;
            if (key == "name") {
                if (!value.is_string()) { reader_.problem(at, "\"name\" must be a text"); ok = false; }
                else out.name = value.get<std::string>();
            } else if (key == "tag") {
                if (!value.is_string()) { reader_.problem(at, "\"tag\" must be a text"); ok = false; }
                else out.tag = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean()) { reader_.problem(at, "\"active\" must be true or false"); ok = false; }
                else out.active = value.get<bool>();
            } else if (key == "position" || key == "scale") {
                Vec3& v = key == "position" ? out.position : out.scale;
                if (!readVec3(value, v)) { reader_.problem(at, "must be [x, y] or [x, y, z]"); ok = false; }
            } else if (key == "components") {
                ok = readComponents(value, at, out) && ok;
            } else if (key == "children") {
                if (!value.is_array()) { reader_.problem(at, "\"children\" must be a list"); ok = false; continue; }
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ObjectDesc child;
                    ok = read(value[i], at + "/" + std::to_string(i), child) && ok;
                    out.children.push_back(std::move(child));
                }
            } else if (key != "use" && key != "comment" && key != "under") {
                reader_.problem(at, "unknown key \"" + key + "\" in an object description");
                ok = false;
            }
        }
        if (out.name.empty()) {
            reader_.problem(where, "an object needs a \"name\"");
            ok = false;
        }
        return ok;
    }

private:
    bool readComponents(const json& value, const std::string& at, ObjectDesc& out) const {
        if (!value.is_array()) {
            reader_.problem(at, "\"components\" must be a list");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& c = value[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                reader_.problem(at + "/" + std::to_string(i), "a component needs a \"type\"");
                ok = false;
                continue;
            }
            ComponentDesc desc{c["type"].get<std::string>(), json::object()};
            for (const auto& [k, v] : c.items())
                if (k != "type") desc.fields[k] = v;
            out.components.push_back(std::move(desc));
        }
        return ok;
    }

    const Reader& reader_;
    const std::map<std::string, json, std::less<>>& raw_;
};

AssetLibrary AssetLibrary::load(const std::filesystem::path& folder, std::vector<AssetProblem>& problems) {
    std::map<std::string, std::string> documents;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        problems.push_back({folder.string(), "", "the assets folder does not exist"});
        return {};
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            problems.push_back({path.string(), "", "cannot be read"});
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        documents[std::filesystem::relative(path, folder).string()] = text.str();
    }
    return fromDocuments(documents, problems);
}

AssetLibrary AssetLibrary::fromDocuments(const std::map<std::string, std::string>& documents,
                                         std::vector<AssetProblem>& problems) {
    AssetLibrary library;
    for (const auto& [file, text] : documents) library.addDocument(file, text, problems);
    library.finish(problems);
    return library;
}

void AssetLibrary::addDocument(const std::string& file, const std::string& text,
                               std::vector<AssetProblem>& problems) {
    Reader reader{file, problems};
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // A line and column, which an editor can jump to.
        FailureLocator locator;
        json::sax_parse(text, &locator);
        reader.problem(lineAndColumn(text, locator.at), "not valid JSON: " + std::string(e.what()));
        return;
    }
    if (!doc.is_object()) {
        reader.problem("", "an assets file must hold one JSON object");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key == "templates" || key == "pictures" || key == "clips" || key == "animators") {
            if (!value.is_object()) {
                reader.problem(key, "must map names to entries");
                continue;
            }
            for (const auto& [name, entry] : value.items()) {
                const std::string where = key + "/" + name;
                bool known = (key == "templates" && rawTemplates_.count(name)) ||
                             (key == "pictures" && pictures_.count(name)) ||
                             (key == "clips" && clips_.count(name)) || (key == "animators" && animators_.count(name));
                if (known) {
                    reader.problem(where, "\"" + name + "\" is defined twice");
                    continue;
                }
                if (key == "templates") {
                    rawTemplates_[name] = {file, entry};
                } else if (key == "pictures") {
                    PictureDesc picture;
                    picture.name = name;
                    picture.file = file;
                    if (auto bad = parsePicture(entry, picture)) reader.problem(where, *bad);
                    else pictures_[name] = std::move(picture);
                } else if (key == "clips") {
                    clips_[name] = Clip{name, entry};
                } else {
                    AnimatorDesc animator;
                    animator.name = name;
                    animator.file = file;
                    if (auto bad = parseAnimator(entry, animator)) reader.problem(where, *bad);
                    else animators_[name] = std::move(animator);
                }
            }
        } else if (key == "scene") {
            rawScenes_.emplace_back(file, value);
        } else if (key == "extend") {
            rawExtensions_.emplace_back(file, value);
        } else if (key == "game") {
            if (!value.is_object() || !value.contains("startScene") || !value["startScene"].is_string())
                reader.problem("game", "needs \"startScene\", the name of the scene the game starts in");
            else if (!startScene_.empty())
                reader.problem("game", "the start scene is given twice");
            else {
                startScene_ = value["startScene"].get<std::string>();
                startSceneFile_ = file;
            }
        } else if (key != "comment") {
            reader.problem(key, "unknown section (expected scene, extend, templates, pictures, clips, animators or game)");
        }
    }
}

void AssetLibrary::finish(std::vector<AssetProblem>& problems) {
    std::map<std::string, json, std::less<>> raw;
    for (const auto& [name, t] : rawTemplates_) raw[name] = t.json;

    for (const auto& [name, t] : rawTemplates_) {
        Reader reader{t.file, problems};
        ObjectDescReader objects(reader, raw);
        json expanded;
        std::set<std::string> seen{name};
        ObjectDesc desc;
        if (objects.expand(t.json, "templates/" + name, expanded, seen) &&
            objects.read(expanded, "templates/" + name, desc)) {
            desc.templateName = name;
            templates_[name] = std::move(desc);
        }
    }
    for (const auto& [file, value] : rawScenes_) {
        Reader reader{file, problems};
        if (!value.is_object() || !value.contains("name") || !value["name"].is_string() ||
            !value.contains("index") || !value["index"].is_number_integer() || !value.contains("objects") ||
            !value["objects"].is_array()) {
            reader.problem("scene", "a scene needs \"name\", a whole-number \"index\" and \"objects\"");
            continue;
        }
        SceneDesc scene;
        scene.name = value["name"].get<std::string>();
        scene.index = value["index"].get<int>();
        scene.file = file;
        if (scenes_.count(scene.name)) {
            reader.problem("scene", "scene \"" + scene.name + "\" is defined twice");
            continue;
        }
        if (findScene(scene.index)) {
            reader.problem("scene", "build index " + std::to_string(scene.index) + " is taken by \"" +
                                        findScene(scene.index)->name + "\"");
            continue;
        }
        ObjectDescReader objects(reader, raw);
        const auto& list = value["objects"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "scene " + scene.name + "/objects/" + std::to_string(i);
            json expanded;
            std::set<std::string> seen;
            ObjectDesc desc;
            if (objects.expand(list[i], where, expanded, seen) && objects.read(expanded, where, desc))
                scene.objects.push_back(std::move(desc));
        }
        scenes_[scene.name] = std::move(scene);
    }
    for (const auto& [file, value] : rawExtensions_) {
        Reader reader{file, problems};
        if (!value.is_object() || !value.contains("scene") || !value["scene"].is_string() ||
            !value.contains("objects") || !value["objects"].is_array()) {
            reader.problem("extend", "needs \"scene\" (a scene's name) and \"objects\"");
            continue;
        }
        const std::string sceneName = value["scene"].get<std::string>();
        auto scene = scenes_.find(sceneName);
        if (scene == scenes_.end()) {
            reader.problem("extend", "there is no scene named \"" + sceneName + "\" to extend");
            continue;
        }
        ObjectDescReader objects(reader, raw);
        const auto& list = value["objects"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "extend " + sceneName + "/objects/" + std::to_string(i);
            json expanded;
            std::set<std::string> seen;
            ObjectDesc desc;
            if (!objects.expand(list[i], where, expanded, seen) || !objects.read(expanded, where, desc)) continue;
            std::string under = expanded.value("under", std::string());
            if (under.empty()) {
                scene->second.objects.push_back(std::move(desc));
                continue;
            }
            ObjectDesc* parent = nullptr;
            auto findIn = [&](auto& self, std::vector<ObjectDesc>& list) -> void {
                for (auto& o : list) {
                    if (parent) return;
                    if (o.name == under) parent = &o;
                    else self(self, o.children);
                }
            };
            findIn(findIn, scene->second.objects);
            if (parent) parent->children.push_back(std::move(desc));
            else reader.problem(where, "\"under\" names \"" + under + "\", which the scene does not have");
        }
    }
    rawTemplates_.clear();
    rawScenes_.clear();
    rawExtensions_.clear();

    // Nested pictures: their boxes are known only now.
    for (auto& [name, picture] : pictures_) {
        for (const auto& shape : picture.shapes) {
            if (!shape.contains("picture")) continue;
            const PictureDesc* inner = findPicture(shape["picture"].get<std::string>());
            if (!inner) {
                problems.push_back({picture.file, "pictures/" + name,
                                    "uses the unknown picture \"" + shape["picture"].get<std::string>() + "\""});
                continue;
            }
            if (inner == &picture) {
                problems.push_back({picture.file, "pictures/" + name, "uses itself"});
                continue;
            }
            float s = shape.value("scale", 1.0f);
            float x = shape.contains("at") ? shape["at"][0].get<float>() : 0;
            float y = shape.contains("at") ? shape["at"][1].get<float>() : 0;
            Rect box{x + inner->bounds.x * s, y + inner->bounds.y * s, inner->bounds.w * s, inner->bounds.h * s};
            picture.bounds = picture.bounds.united(box);
        }
    }
    if (!startScene_.empty() && !findScene(startScene_))
        problems.push_back({startSceneFile_, "game", "the start scene \"" + startScene_ + "\" does not exist"});
}

const ObjectDesc* AssetLibrary::findTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}
const Clip* AssetLibrary::findClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}
const PictureDesc* AssetLibrary::findPicture(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}
const AnimatorDesc* AssetLibrary::findAnimator(std::string_view name) const {
    auto it = animators_.find(name);
    return it == animators_.end() ? nullptr : &it->second;
}
const SceneDesc* AssetLibrary::findScene(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}
const SceneDesc* AssetLibrary::findScene(int buildIndex) const {
    for (const auto& [name, scene] : scenes_)
        if (scene.index == buildIndex) return &scene;
    return nullptr;
}

}  // namespace engine
