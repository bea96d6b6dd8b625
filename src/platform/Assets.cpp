#include "platform/Assets.h"

#include "platform/FieldBinding.h"
#include "platform/FunctionRef.h"
#include "platform/JsonOutline.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace engine {

using json = nlohmann::json;

std::string AssetProblem::text() const {
    std::string out = file;
    if (!where.empty()) out += ": " + where;
    return out + ": " + message;
}

namespace {

struct Reader {
    const std::string& file;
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

// Straight into the text when the size is known; a file that grows or
// shrinks meanwhile is read as it then is.
std::string readWhole(std::istream& in, const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string text(error ? 0 : std::size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    char buffer[1 << 12];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, std::size_t(in.gcount()));
    return text;
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < std::min<std::size_t>(byte, text.size() + 1); ++i) {
        if (text[i] == '\n') line++, column = 1;
        else column++;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The readers check what they rely on; a value of a kind one of them does not
// expect (a number where a name belongs) is still a problem with its place,
// never the end of check-assets or of a launch.
template <class Read>
void readGuarded(const Reader& reader, const std::string& where, Read&& read) {
    try {
        read();
    } catch (const json::exception& e) {
        reader.problem(where, std::string("cannot be read: ") + e.what());
    }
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
                    return b.is_object() && c.is_object() && b.contains("type") && b["type"].is_string() &&
                           b["type"] == c.value("type", json());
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

// A template's JSON before its "use" links are expanded, by name.
using RawTemplates = FunctionRef<const json*(std::string_view)>;

class ObjectDescReader {
public:
    ObjectDescReader(const Reader& reader, RawTemplates raw) : reader_(reader), raw_(raw) {}

    // Expands "use" links (with a guard against cycles) before reading.
    bool expand(json node, const std::string& where, json& out, std::set<std::string>& seen) const {
        if (!node.is_object()) {
            reader_.problem(where, "an object description must be a JSON object");
            return false;
        }
        if (node.contains("use")) {
            if (!node["use"].is_string()) {
                reader_.problem(where, "\"use\" must name a template");
                return false;
            }
            std::string base = node["use"].get<std::string>();
            const json* found = raw_(base);
            if (!found) {
                reader_.problem(where, "\"use\" names the unknown template \"" + base + "\"");
                return false;
            }
            if (!seen.insert(base).second) {
                reader_.problem(where, "\"use\" of template \"" + base + "\" goes round in a circle");
                return false;
            }
            json expandedBase;
            if (!expand(*found, where + " (use " + base + ")", expandedBase, seen)) return false;
            seen.erase(base);
            node = mergeObject(std::move(expandedBase), node);
        }
        if (node.contains("children") && node["children"].is_array()) {
            for (std::size_t i = 0; i < node["children"].size(); ++i) {
                json child;
                std::set<std::string> childSeen = seen;
                if (!expand(std::move(node["children"][i]), where + "/children/" + std::to_string(i), child,
                            childSeen))
                    return false;
                node["children"][i] = std::move(child);
            }
        }
        out = std::move(node);
        return true;
    }

    // Takes the components' fields out of `j`.
    bool read(json& j, const std::string& where, ObjectDesc& out) const {
        bool ok = true;
        out.file = reader_.file;
        for (auto& [key, value] : j.items()) {
            const auto at = [&, &key = key] { return where + "/" + key; };
            if (key == "name") {
                if (!value.is_string()) { reader_.problem(at(), "\"name\" must be a text"); ok = false; }
                else out.name = std::move(value.get_ref<std::string&>());
            } else if (key == "tag") {
                if (!value.is_string()) { reader_.problem(at(), "\"tag\" must be a text"); ok = false; }
                else out.tag = std::move(value.get_ref<std::string&>());
            } else if (key == "active") {
                if (!value.is_boolean()) { reader_.problem(at(), "\"active\" must be true or false"); ok = false; }
                else out.active = value.get<bool>();
            } else if (key == "position" || key == "scale") {
                Vec3& v = key == "position" ? out.position : out.scale;
                if (!readVec3(value, v)) { reader_.problem(at(), "must be [x, y] or [x, y, z]"); ok = false; }
            } else if (key == "anchor") {
                const std::optional<Anchor> anchor = value.is_string() ? anchorNamed(value.get<std::string>()) : std::nullopt;
                if (!anchor) {
                    reader_.problem(at(), "\"anchor\" must be center, left, right, top, bottom, top-left, top-right, "
                                        "bottom-left or bottom-right");
                    ok = false;
                } else {
                    out.anchor = *anchor;
                }
            } else if (key == "components") {
                ok = readComponents(value, where, out) && ok;
            } else if (key == "children") {
                if (!value.is_array()) { reader_.problem(at(), "\"children\" must be a list"); ok = false; continue; }
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ObjectDesc child;
                    ok = read(value[i], at() + "/" + std::to_string(i), child) && ok;
                    out.children.push_back(std::move(child));
                }
            } else if (key != "use" && key != "comment" && key != "under") {
                reader_.problem(at(), "unknown key \"" + key + "\" in an object description");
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
    bool readComponents(json& value, const std::string& where, ObjectDesc& out) const {
        const auto at = [&] { return where + "/components"; };
        if (!value.is_array()) {
            reader_.problem(at(), "\"components\" must be a list");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            json& c = value[i];
            const auto type = c.is_object() ? c.find("type") : c.end();
            if (type == c.end() || !type->is_string()) {
                reader_.problem(at() + "/" + std::to_string(i), "a component needs a \"type\"");
                ok = false;
                continue;
            }
            ComponentDesc& desc = out.components.emplace_back();
            desc.type = std::move(type->get_ref<std::string&>());
            c.erase(type);
            desc.fields = std::move(c);
        }
        return ok;
    }

    const Reader& reader_;
    RawTemplates raw_;
};

AssetLibrary AssetLibrary::load(const std::filesystem::path& folder, std::vector<AssetProblem>& problems,
                                PictureReading pictures, const AssetIndex* index) {
    return fromTexts(readFolder(folder, problems), problems, pictures, index);
}

std::map<std::string, std::string> AssetLibrary::readFolder(const std::filesystem::path& folder,
                                                            std::vector<AssetProblem>& problems) {
    std::map<std::string, std::string> documents;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        problems.push_back({folder.string(), "", "the assets folder does not exist"});
        return documents;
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
        // Every path found is the folder's joined with the file's relative one.
        documents[path.lexically_relative(folder).string()] = readWhole(in, path);
    }
    return documents;
}

AssetLibrary AssetLibrary::fromDocuments(const std::map<std::string, std::string>& documents,
                                         std::vector<AssetProblem>& problems, PictureReading pictures,
                                         const AssetIndex* index) {
    return fromTexts(std::map<std::string, std::string>(documents), problems, pictures, index);
}

AssetLibrary AssetLibrary::fromTexts(std::map<std::string, std::string>&& documents,
                                     std::vector<AssetProblem>& problems, PictureReading pictures,
                                     const AssetIndex* index) {
    AssetLibrary library;
    const bool indexed = pictures != PictureReading::AllAtLoad && index && index->describes(documents);
    library.pictureReading_ = indexed || pictures == PictureReading::OnFirstUse ? PictureReading::OnFirstUse
                                                                                : PictureReading::AllAtLoad;
    if (indexed) {
        library.setAllAside(std::move(documents), *index);
        return library;
    }
    for (const auto& [file, text] : documents) library.addDocument(file, text, problems);
    library.finish(problems);
    return library;
}

std::vector<std::string> AssetLibrary::sceneNames() const {
    std::set<std::string> names;
    for (const auto& [name, scene] : scenes_) names.insert(name);
    if (const auto unread = unread_.find("scene"); unread != unread_.end())
        for (const auto& [name, aside] : unread->second) names.insert(name);
    return {names.begin(), names.end()};
}

void AssetLibrary::setAllAside(std::map<std::string, std::string>&& documents, const AssetIndex& index) {
    indexed_ = true;
    std::vector<const std::string*> texts;
    for (auto& [file, text] : documents)
        texts.push_back(keptDocuments_.emplace_back(std::make_unique<const std::string>(std::move(text))).get());
    for (const auto& entry : index.entries) {
        const std::string& file = index.files[entry.file].name;
        const SetAside aside{file, std::string_view(*texts[entry.file]).substr(entry.begin, entry.end - entry.begin),
                             entry.number};
        if (entry.section == "pictures") {
            picturesSetAside_[entry.name] = aside;
        } else if (entry.section == "extend") {
            extensionsSetAside_.emplace_back(entry.name, aside);
        } else if (entry.section == "game") {
            startScene_ = entry.name;
            startSceneFile_ = file;
        } else {
            unread_[entry.section][entry.name] = aside;
        }
    }
}

void AssetLibrary::addDocument(const std::string& file, const std::string& text,
                               std::vector<AssetProblem>& problems) {
    std::string rest;
    if (pictureReading_ == PictureReading::OnFirstUse && setPicturesAside(file, text, problems, rest))
        readDocument(file, rest, problems);
    else
        readDocument(file, text, problems);
}

bool AssetLibrary::setPicturesAside(const std::string& file, const std::string& text,
                                    std::vector<AssetProblem>& problems, std::string& rest) {
    const JsonOutline outline = outlineJson(text, "pictures");
    const JsonMember* section = nullptr;
    for (const auto& member : outline.members) {
        if (member.key != "pictures") continue;
        if (section) return false;  // given twice: the full reading decides
        section = &member;
    }
    if (!section || text[section->begin] != '{') return false;

    const auto& kept = keptDocuments_.emplace_back(std::make_unique<const std::string>(text));
    // The same name twice in one section: the last one counts, as when read at once.
    std::map<std::string, std::string_view, std::less<>> entries;
    for (const auto& entry : outline.inner)
        entries[entry.key] = std::string_view(*kept).substr(entry.begin, entry.end - entry.begin);
    Reader reader{file, problems};
    for (const auto& [name, json] : entries) {
        if (pictures_.count(name) || picturesSetAside_.count(name)) {
            reader.problem("pictures/" + name, "\"" + name + "\" is defined twice");
            continue;
        }
        picturesSetAside_[name] = {file, json};
    }
    // The rest reads as before, with the section's lines kept (empty but for
    // its last) so that what follows stays at its line and column.
    const std::size_t inside = section->begin + 1, closing = section->end - 1;
    const std::size_t lines = std::count(text.begin() + long(inside), text.begin() + long(closing), '\n');
    const std::size_t lastLine = lines ? closing - text.rfind('\n', closing) - 1 : closing - inside;
    rest.reserve(text.size() - (closing - inside) + lines + lastLine);
    rest.append(text, 0, inside).append(lines, '\n').append(lastLine, ' ').append(text, closing);
    return true;
}

void AssetLibrary::readDocument(const std::string& file, const std::string& text,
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
    for (auto& [key, value] : doc.items()) {
        if (key == "templates" || key == "pictures" || key == "clips" || key == "animators") {
            if (!value.is_object()) {
                reader.problem(key, "must map names to entries");
                continue;
            }
            for (auto& [name, entry] : value.items()) {
                const std::string where = key + "/" + name;
                bool known = (key == "templates" && rawTemplates_.count(name)) ||
                             (key == "pictures" && (pictures_.count(name) || picturesSetAside_.count(name))) ||
                             (key == "clips" && clips_.count(name)) || (key == "animators" && animators_.count(name));
                if (known) {
                    reader.problem(where, "\"" + name + "\" is defined twice");
                    continue;
                }
                readGuarded(reader, where, [&, &key = key, &name = name, &entry = entry] {
                    if (key == "templates") {
                        rawTemplates_[name] = {file, std::move(entry)};
                    } else if (key == "pictures") {
                        PictureDesc picture;
                        picture.name = name;
                        picture.file = file;
                        if (auto bad = parsePicture(entry, picture)) reader.problem(where, *bad);
                        else pictures_[name] = std::move(picture);
                    } else if (key == "clips") {
                        readClip(name, std::move(entry), problems);
                    } else {
                        readAnimator(name, file, entry, problems);
                    }
                });
            }
        } else if (key == "scene") {
            rawScenes_.emplace_back(file, std::move(value));
        } else if (key == "extend") {
            rawExtensions_.emplace_back(file, std::move(value));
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

namespace {

// One object an "extend" adds to a scene, at the top or under a named object.
void extendScene(SceneDesc& scene, json object, const std::string& where, const ObjectDescReader& objects,
                 const Reader& reader) {
    json expanded;
    std::set<std::string> seen;
    ObjectDesc desc;
    if (!objects.expand(std::move(object), where, expanded, seen) || !objects.read(expanded, where, desc)) return;
    if (expanded.contains("under") && !expanded["under"].is_string()) {
        reader.problem(where, "\"under\" must name an object of the scene");
        return;
    }
    std::string under = expanded.value("under", std::string());
    if (under.empty()) {
        scene.objects.push_back(std::move(desc));
        return;
    }
    ObjectDesc* parent = nullptr;
    auto findIn = [&](auto& self, std::vector<ObjectDesc>& list) -> void {
        for (auto& o : list) {
            if (parent) return;
            if (o.name == under) parent = &o;
            else self(self, o.children);
        }
    };
    findIn(findIn, scene.objects);
    if (parent) parent->children.push_back(std::move(desc));
    else reader.problem(where, "\"under\" names \"" + under + "\", which the scene does not have");
}

// A picture's box grows by the pictures it draws inside it.
void addNestedBounds(const AssetLibrary& library, const std::string& name, PictureDesc& picture,
                     std::vector<AssetProblem>& problems) {
    {
        for (const PictureShape& shape : picture.shapes) {
            if (shape.kind != PictureShape::Kind::Picture) continue;
            const std::string& innerName = picture.wordOf(shape);
            const PictureDesc* inner = library.findPicture(innerName);
            if (!inner) {
                problems.push_back({picture.file, "pictures/" + name, "uses the unknown picture \"" + innerName + "\""});
                continue;
            }
            if (inner == &picture) {
                problems.push_back({picture.file, "pictures/" + name, "uses itself"});
                continue;
            }
            float s = float(shape.scaleOr(1.0));
            float x = shape.has(PictureShape::At) ? float(shape.numbers[0]) : 0;
            float y = shape.has(PictureShape::At) ? float(shape.numbers[1]) : 0;
            Rect box{x + inner->bounds.x * s, y + inner->bounds.y * s, inner->bounds.w * s, inner->bounds.h * s};
            picture.bounds = picture.bounds.united(box);
        }
    }
}

}  // namespace

void AssetLibrary::finish(std::vector<AssetProblem>& problems) {
    for (const auto& [name, t] : rawTemplates_) {
        ObjectDesc desc;
        if (readTemplate(name, t.file, t.json, problems, desc)) templates_[name] = std::move(desc);
    }
    for (auto& [file, value] : rawScenes_) {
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
        readSceneObjects(value, problems, scene);
        scenes_[scene.name] = std::move(scene);
    }
    for (auto& [file, value] : rawExtensions_) {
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
        extendWith(scene->second, file, value, problems);
    }
    rawTemplates_.clear();
    rawScenes_.clear();
    rawExtensions_.clear();

    // Nested pictures: their boxes are known only now.
    for (auto& [name, picture] : pictures_) {
        readGuarded(Reader{picture.file, problems}, "pictures/" + name,
                    [&, &name = name, &picture = picture] { addNestedBounds(*this, name, picture, problems); });
    }
    if (!startScene_.empty() && !findScene(startScene_))
        problems.push_back({startSceneFile_, "game", "the start scene \"" + startScene_ + "\" does not exist"});
}

const json* AssetLibrary::rawTemplate(std::string_view name) const {
    auto raw = rawTemplates_.find(name);
    if (raw != rawTemplates_.end()) return &raw->second.json;
    const SetAside* aside = unreadEntry("templates", name);
    if (!aside) return nullptr;
    json parsed = parseSetAside(*aside);
    if (parsed.is_discarded()) return nullptr;
    return &rawTemplates_.emplace(std::string(name), RawTemplate{aside->file, std::move(parsed)}).first->second.json;
}

bool AssetLibrary::readTemplate(const std::string& name, const std::string& file, json raw,
                                std::vector<AssetProblem>& problems, ObjectDesc& out) const {
    const Reader reader{file, problems};
    const auto templates = [this](std::string_view base) { return rawTemplate(base); };
    bool read = false;
    const std::string where = "templates/" + name;
    readGuarded(reader, where, [&] {
        ObjectDescReader objects(reader, templates);
        json expanded;
        std::set<std::string> seen{name};
        if (objects.expand(std::move(raw), where, expanded, seen) && objects.read(expanded, where, out)) {
            out.templateName = name;
            read = true;
        }
    });
    return read;
}

void AssetLibrary::readSceneObjects(json& value, std::vector<AssetProblem>& problems, SceneDesc& scene) const {
    const Reader reader{scene.file, problems};
    const auto templates = [this](std::string_view base) { return rawTemplate(base); };
    ObjectDescReader objects(reader, templates);
    const auto& list = value["objects"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "scene " + scene.name + "/objects/" + std::to_string(i);
        readGuarded(reader, where, [&] {
            json expanded;
            std::set<std::string> seen;
            ObjectDesc desc;
            if (objects.expand(std::move(list[i]), where, expanded, seen) && objects.read(expanded, where, desc))
                scene.objects.push_back(std::move(desc));
        });
    }
}

void AssetLibrary::extendWith(SceneDesc& scene, const std::string& file, json& value,
                              std::vector<AssetProblem>& problems) const {
    const Reader reader{file, problems};
    const auto templates = [this](std::string_view base) { return rawTemplate(base); };
    ObjectDescReader objects(reader, templates);
    const auto& list = value["objects"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "extend " + scene.name + "/objects/" + std::to_string(i);
        readGuarded(reader, where, [&] { extendScene(scene, std::move(list[i]), where, objects, reader); });
    }
}

bool AssetLibrary::readClip(const std::string& name, json entry, std::vector<AssetProblem>&) const {
    clips_[name] = Clip{name, std::move(entry)};
    return true;
}

bool AssetLibrary::readAnimator(const std::string& name, const std::string& file, const json& entry,
                                std::vector<AssetProblem>& problems) const {
    AnimatorDesc animator;
    animator.name = name;
    animator.file = file;
    if (auto bad = parseAnimator(entry, animator)) {
        problems.push_back({file, "animators/" + name, *bad});
        return false;
    }
    animators_[name] = std::move(animator);
    return true;
}

// Entries set aside come from files the index vouches for: reading them finds
// no problem, and one that still fails to read is simply missing.
const AssetLibrary::SetAside* AssetLibrary::unreadEntry(std::string_view section, std::string_view name) const {
    auto entries = unread_.find(section);
    if (entries == unread_.end()) return nullptr;
    auto entry = entries->second.find(name);
    return entry == entries->second.end() ? nullptr : &entry->second;
}

json AssetLibrary::parseSetAside(const SetAside& aside) {
    if (std::optional<json> quick = readJsonQuickly(aside.json)) return std::move(*quick);
    return json::parse(aside.json.begin(), aside.json.end(), nullptr, false);
}

const ObjectDesc* AssetLibrary::readTemplateSetAside(std::string_view name) const {
    const SetAside* aside = unreadEntry("templates", name);
    if (!aside) return nullptr;
    // Kept only when another template uses it as its base.
    auto base = rawTemplates_.find(name);
    json raw = base != rawTemplates_.end() ? base->second.json : parseSetAside(*aside);
    if (raw.is_discarded()) return nullptr;
    std::vector<AssetProblem> none;
    ObjectDesc desc;
    if (!readTemplate(std::string(name), aside->file, std::move(raw), none, desc)) return nullptr;
    return &templates_.emplace(std::string(name), std::move(desc)).first->second;
}

const SceneDesc* AssetLibrary::readSceneSetAside(std::string_view name) const {
    const SetAside* aside = unreadEntry("scene", name);
    if (!aside) return nullptr;
    json value = parseSetAside(*aside);
    if (!value.is_object() || !value.contains("objects") || !value["objects"].is_array()) return nullptr;
    SceneDesc scene;
    scene.name = std::string(name);
    scene.index = aside->number;
    scene.file = aside->file;
    std::vector<AssetProblem> none;
    readSceneObjects(value, none, scene);
    for (const auto& [extended, extension] : extensionsSetAside_) {
        if (extended != name) continue;
        json objects = parseSetAside(extension);
        if (objects.is_object() && objects.contains("objects") && objects["objects"].is_array())
            extendWith(scene, extension.file, objects, none);
    }
    return &scenes_.emplace(scene.name, std::move(scene)).first->second;
}

const Clip* AssetLibrary::readClipSetAside(std::string_view name) const {
    const SetAside* aside = unreadEntry("clips", name);
    if (!aside) return nullptr;
    json entry = parseSetAside(*aside);
    std::vector<AssetProblem> none;
    if (entry.is_discarded() || !readClip(std::string(name), std::move(entry), none)) return nullptr;
    return &clips_.find(name)->second;
}

const AnimatorDesc* AssetLibrary::readAnimatorSetAside(std::string_view name) const {
    const SetAside* aside = unreadEntry("animators", name);
    if (!aside) return nullptr;
    const json entry = parseSetAside(*aside);
    std::vector<AssetProblem> none;
    bool read = false;
    readGuarded(Reader{aside->file, none}, "animators/" + std::string(name),
                [&] { read = !entry.is_discarded() && readAnimator(std::string(name), aside->file, entry, none); });
    return read ? &animators_.find(name)->second : nullptr;
}

const ObjectDesc* AssetLibrary::findTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? readTemplateSetAside(name) : &it->second;
}
const Clip* AssetLibrary::findClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? readClipSetAside(name) : &it->second;
}
const PictureDesc* AssetLibrary::findPicture(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? readPictureSetAside(name) : &it->second;
}

const PictureDesc* AssetLibrary::readPictureSetAside(std::string_view name) const {
    auto aside = picturesSetAside_.find(name);
    if (aside == picturesSetAside_.end() || aside->second.taken) return nullptr;
    // Taken first: a picture that draws itself finds only itself. The entry
    // stays, so that the names given out to read later stay valid.
    aside->second.taken = true;
    const SetAside entry = aside->second;
    PictureDesc picture;
    picture.name = std::string(name);
    picture.file = entry.file;
    if (!readPictureQuickly(entry.json, picture)) {
        json description = parseSetAside(entry);
        try {
            if (description.is_discarded() || parsePicture(description, picture)) return nullptr;
        } catch (const json::exception&) {
            return nullptr;
        }
    }
    PictureDesc& read = pictures_.emplace(picture.name, std::move(picture)).first->second;
    std::vector<AssetProblem> reportedByTheAssetCheck;
    addNestedBounds(*this, read.name, read, reportedByTheAssetCheck);
    return &read;
}

const std::string* AssetLibrary::pictureToReadLater(std::string_view name) const {
    if (!indexed_) return nullptr;
    auto aside = picturesSetAside_.find(name);
    return aside == picturesSetAside_.end() || aside->second.taken ? nullptr : &aside->first;
}

const std::string* AssetLibrary::templateToReadLater(std::string_view name) const {
    if (!indexed_ || templates_.count(name)) return nullptr;
    auto entries = unread_.find("templates");
    if (entries == unread_.end()) return nullptr;
    auto entry = entries->second.find(name);
    return entry == entries->second.end() ? nullptr : &entry->first;
}

const AnimatorDesc* AssetLibrary::findAnimator(std::string_view name) const {
    auto it = animators_.find(name);
    return it == animators_.end() ? readAnimatorSetAside(name) : &it->second;
}
const SceneDesc* AssetLibrary::findScene(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? readSceneSetAside(name) : &it->second;
}
const SceneDesc* AssetLibrary::findScene(int buildIndex) const {
    for (const auto& [name, scene] : scenes_)
        if (scene.index == buildIndex) return &scene;
    if (auto unread = unread_.find("scene"); unread != unread_.end())
        for (const auto& [name, aside] : unread->second)
            if (aside.number == buildIndex) return findScene(name);
    return nullptr;
}

}  // namespace engine
