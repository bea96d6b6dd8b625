// The build's index of the assets: a headless run given the very files it
// describes reads entries as it looks them up and sees exactly what a run
// reading everything at load sees; any other folder is read in full.
#include "platform/AssetIndex.h"
#include "platform/Assets.h"
#include "platform/FieldBinding.h"
#include "platform/Sprite.h"
#include "support/Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

namespace {

using engine::AssetIndex;
using engine::AssetLibrary;
using engine::PictureReading;

// Everything a description holds, in one text, so that two can be compared.
std::string describe(const engine::ObjectDesc& o) {
    // The result is one flat text. The closing brace after the children keeps a child apart from a
    // sibling: a parent holding one child gives "{parent{child}}", two objects side by side give
    // "{first}{second}".
    std::string out = "{" + o.name + "|" + o.tag + "|" + (o.active ? "on" : "off") + "|" + o.file + "|" +
                      o.templateName + "|" + std::to_string(o.anchor.x) + std::to_string(o.anchor.y) +
                      (o.anchor.fill ? "fill" : "");
    for (float v : {o.position.x, o.position.y, o.position.z, o.scale.x, o.scale.y, o.scale.z})
        out += "|" + std::to_string(v);
    // Dumping the fields as text compares a component of any type without this code knowing which
    // fields it has.
    for (const auto& c : o.components) out += "|" + c.type + c.fields.dump();
    for (const auto& child : o.children) out += describe(child);
    return out + "}";
}

// Objects are appended in the order the scene lists them, so two scenes with the same objects in
// another order give different texts.
std::string describe(const engine::SceneDesc& s) {
    std::string out = s.name + "|" + std::to_string(s.index) + "|" + s.file;
    for (const auto& o : s.objects) out += describe(o);
    return out;
}

// Reads the asset folder afresh at each call. A problem while reading fails the calling test but
// still returns the documents, since EXPECT does not stop it.
std::map<std::string, std::string> gameDocuments() {
    std::vector<engine::AssetProblem> problems;
    auto documents = AssetLibrary::readFolder(TRAINRIDE_ASSET_DIR, problems);
    EXPECT_TRUE(problems.empty());
    return documents;
}

// The library read in full is the yardstick: the loops run over its entries and look each up by
// name in the indexed one, so an entry the index lacks shows as a null pointer.
TEST(AssetIndex, TheGameIsReadOnFirstUseAsItIsReadAtLoad) {
    const auto documents = gameDocuments();
    const std::optional<AssetIndex> index = engine::indexAssets(documents);
    ASSERT_TRUE(index);
    std::vector<engine::AssetProblem> allProblems, laterProblems;
    const AssetLibrary all = AssetLibrary::fromDocuments(documents, allProblems);
    const AssetLibrary later = AssetLibrary::fromDocuments(documents, laterProblems, PictureReading::OnFirstUse, &*index);
    ASSERT_TRUE(allProblems.empty());
    EXPECT_TRUE(laterProblems.empty());
    ASSERT_TRUE(later.indexed());
    // This has to come before the first find call, because finding an entry adds it to these maps.
    EXPECT_TRUE(later.templates().empty() && later.scenes().empty()) << "read at load";
    EXPECT_EQ(later.startScene(), all.startScene());
    // No scene has been read yet, so these names cannot come from the scenes map, which is still
    // empty.
    EXPECT_EQ(later.sceneNames(), all.sceneNames()) << "named before they are read";
    // Without this, two empty lists of names would count as equal above, and the loop over the
    // scenes would check nothing.
    EXPECT_FALSE(all.sceneNames().empty());

    for (const auto& [name, scene] : all.scenes()) {
        const engine::SceneDesc* read = later.findScene(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(describe(*read), describe(scene));
        // Comparing pointers, not contents: looking up by index has to reach the very scene that
        // the lookup by name read, not a second copy of it.
        EXPECT_EQ(later.findScene(scene.index), read) << name;
        EXPECT_EQ(later.findScene(name), read) << "read twice: " << name;
    }
    for (const auto& [name, desc] : all.templates()) {
        const engine::ObjectDesc* read = later.findTemplate(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(describe(*read), describe(desc));
        EXPECT_EQ(later.findTemplate(name), read) << "read twice: " << name;
    }
    for (const auto& [name, clip] : all.clips()) {
        const engine::Clip* read = later.findClip(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->recipe.dump(), clip.recipe.dump()) << name;
    }
    for (const auto& [name, animator] : all.animators()) {
        const engine::AnimatorDesc* read = later.findAnimator(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->file, animator.file) << name;
        // States, transitions and parameters are compared by their number here, not by what they
        // hold.
        EXPECT_EQ(read->states.size(), animator.states.size()) << name;
        EXPECT_EQ(read->transitions.size(), animator.transitions.size()) << name;
        EXPECT_EQ(read->parameters.size(), animator.parameters.size()) << name;
        EXPECT_EQ(read->defaultState, animator.defaultState) << name;
    }
    for (const auto& [name, picture] : all.pictures()) {
        const engine::PictureDesc* read = later.findPicture(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_TRUE(read->sameShapes(picture)) << name;
        EXPECT_EQ(read->bounds.w, picture.bounds.w) << name;
    }
    // By now each template has been looked up, so both maps must be equally large. A larger one
    // here would mean that reading on first use had stored something the full reading does not
    // have.
    EXPECT_EQ(later.templates().size(), all.templates().size());
    EXPECT_EQ(later.findTemplate("no such template"), nullptr);
    EXPECT_EQ(later.findScene("no such scene"), nullptr);
    EXPECT_EQ(later.findScene(-7), nullptr);
    EXPECT_EQ(later.findClip("no such clip"), nullptr);
    EXPECT_EQ(later.findAnimator("no such animator"), nullptr);
}

// Documents unlike the indexed ones are read in full, with every problem.
TEST(AssetIndex, OtherDocumentsAreReadInFull) {
    // The scene in a.json uses a template kept in b.json, so removing b.json breaks a.json, and
    // reading the scene on first use has to reach into another file.
    const std::map<std::string, std::string> indexed = {
        {"a.json", R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": [{"use": "t"}]}})"},
        {"b.json", R"({"templates": {"t": {"name": "T", "tag": "x"}}})"}};
    const std::optional<AssetIndex> index = engine::indexAssets(indexed);
    ASSERT_TRUE(index);
    struct Case {
        const char* what;
        std::map<std::string, std::string> documents;
    };
    // Works on a copy of the indexed documents: an existing file name has its text replaced, a new
    // one adds a file.
    auto with = [&](const std::string& file, const std::string& text) {
        auto documents = indexed;
        documents[file] = text;
        return documents;
    };
    auto without = indexed;
    without.erase("b.json");
    std::string sameSize = indexed.at("b.json");
    // Three characters, the quoted x, give way to three others, two spaces and a 1. The file keeps
    // its length while the tag turns from a string into a number, so comparing sizes alone would
    // take it for the indexed file.
    sameSize.replace(sameSize.find("\"x\""), 3, "  1");
    // Each set of documents also contains a mistake: a tag that is a number, an "active" that is a
    // string, or a used template that is gone. The reported problems then show that the files were
    // really read, not looked up in the index.
    const std::vector<Case> cases = {
        {"a file edited, its size kept", with("b.json", sameSize)},
        {"a file edited", with("b.json", R"({"templates": {"t": {"name": "T", "tag": 1}}})")},
        {"a file added", with("c.json", R"({"templates": {"u": {"name": "U", "active": "yes"}}})")},
        {"a file gone", without},
    };
    for (const auto& c : cases) {
        std::vector<engine::AssetProblem> plain, given;
        // Read without an index, this gives the problems that the reading with an unfitting index
        // must report too, in the same order and wording.
        const AssetLibrary full = AssetLibrary::fromDocuments(c.documents, plain, PictureReading::OnFirstUse);
        const AssetLibrary library = AssetLibrary::fromDocuments(c.documents, given, PictureReading::OnFirstUse, &*index);
        EXPECT_FALSE(library.indexed()) << c.what;
        EXPECT_FALSE(given.empty()) << c.what;
        // Has to stop the test on a difference, because the loop below uses the same position in
        // both lists.
        ASSERT_EQ(given.size(), plain.size()) << c.what;
        for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(given[i].text(), plain[i].text()) << c.what;
        std::vector<engine::AssetProblem> windowed;
        const AssetLibrary whole =
            AssetLibrary::fromDocuments(c.documents, windowed, PictureReading::OnFirstUseWhenIndexed, &*index);
        EXPECT_FALSE(whole.indexed()) << c.what;
        EXPECT_EQ(windowed.size(), plain.size()) << c.what;
    }
    // The index is for a run that reads pictures on first use; one that
    // draws reads everything at load.
    std::vector<engine::AssetProblem> problems;
    // The index does describe these documents, so it is the way of reading pictures alone that
    // decides here.
    EXPECT_FALSE(AssetLibrary::fromDocuments(indexed, problems, PictureReading::AllAtLoad, &*index).indexed());
    EXPECT_TRUE(AssetLibrary::fromDocuments(indexed, problems, PictureReading::OnFirstUseWhenIndexed, &*index).indexed());
    const AssetLibrary library = AssetLibrary::fromDocuments(indexed, problems, PictureReading::OnFirstUse, &*index);
    ASSERT_TRUE(library.indexed());
    ASSERT_NE(library.findScene("S"), nullptr);
    ASSERT_EQ(library.findScene("S")->objects.size(), 1u);
    // The tag is written in b.json only, so finding the scene in a.json must also have read the
    // template its object uses.
    EXPECT_EQ(library.findScene("S")->objects[0].tag, "x");
}

// The documents read with the build's index (entries set aside, each read
// when first used) and without it (all read at load), each library handed on.
void withIndexAndWithout(const std::map<std::string, std::string>& documents,
                         const std::function<void(const char* what, bool readLater, const AssetLibrary&)>& check) {
    // The ASSERTs in this helper return from the helper only; the test that called it goes on
    // after them.
    const std::optional<AssetIndex> index = engine::indexAssets(documents);
    ASSERT_TRUE(index);
    // The same check runs twice. Its second argument is true in the first turn, when entries are
    // still unread, and lets the check expect different counts before the first use.
    for (const bool indexed : {true, false}) {
        const char* what = indexed ? "indexed" : "not indexed";
        std::vector<engine::AssetProblem> problems;
        // The library lives for one turn of the loop. Whatever the check makes from it, such as a
        // reference that reads its entry later, has to stay inside the check.
        const AssetLibrary library =
            AssetLibrary::fromDocuments(documents, problems, PictureReading::OnFirstUse, indexed ? &*index : nullptr);
        ASSERT_TRUE(problems.empty()) << what;
        check(what, indexed, library);
    }
}

// A sprite built from an indexed library names its picture and reads it the
// first time the picture is followed; the same fields read from a library
// that has not checked its pictures find the picture at once.
TEST(AssetIndex, APictureNamedByAFieldIsReadWhenFirstFollowed) {
    const nlohmann::json fields = {{"picture", "pair"}};
    withIndexAndWithout(
        {{"p.json", R"({"pictures": {"box": {"shapes": [{"rect": [0, -1, 4, 2], "fill": "#FF0000"}]},
                                     "pair": {"shapes": [{"picture": "box", "at": [2, 0]}]}}})"}},
        [&](const char* what, bool readLater, const AssetLibrary& library) {
            engine::Sprite sprite;
            // Any complaint about a field fails the test, so the picture's name must be accepted
            // though the picture itself is still unread.
            engine::AssetFieldReader reader(fields, library, [&](const std::string& field, const std::string& message) {
                ADD_FAILURE() << what << ": " << field << " " << message;
            });
            sprite.bind(reader);
            ASSERT_TRUE(sprite.picture) << what;
            EXPECT_EQ(sprite.picture.name(), "pair") << what;
            // Testing the reference and asking for its name, just above, must not read the
            // picture: with the index the count is still 0 after both.
            EXPECT_EQ(library.pictures().count("pair"), readLater ? 0u : 1u) << what;
            // Taken before the first get(), so that the copy too starts out unread and has to find
            // the picture by itself later.
            const engine::PictureRef copy = sprite.picture;
            // This get() is the first use. It reads the picture into the library, which raises the
            // count checked next to 1 in the indexed run.
            ASSERT_NE(sprite.picture.get(), nullptr) << what;
            EXPECT_EQ(library.pictures().count("pair"), 1u) << what;
            // The box spans 0 to 4 across and is placed at 2, so the pair spans 2 to 6: x is 2 and
            // the width 4. Had the nested picture been left unread, there would be no box to
            // measure.
            EXPECT_EQ(sprite.picture->bounds.x, 2) << what << ": the nested picture's box, read with it";
            EXPECT_EQ(sprite.picture->bounds.w, 4) << what;
            EXPECT_EQ(copy.get(), sprite.picture.get()) << what << ": a copy taken before finds the same picture";
            EXPECT_EQ(library.pictureToReadLater("pair"), nullptr) << what << ": read now";
            EXPECT_EQ(library.pictureToReadLater("no such picture"), nullptr) << what;
        });
}

// A template named by a field of an indexed library, alone or in a list, is
// read the first time it is followed (made), with the template it uses; a
// library that has not checked its templates finds them at once. An
// unknown name is a problem either way.
TEST(AssetIndex, ATemplateNamedByAFieldIsReadWhenFirstFollowed) {
    // The null in the list stands for an empty place, and "bus" is in neither run's documents.
    const nlohmann::json fields = {{"one", "redCar"}, {"list", {"car", nullptr, "redCar"}}, {"unknown", "bus"}};
    withIndexAndWithout(
        {{"t.json", R"({"templates": {"car": {"name": "car", "tag": "car", "scale": [2, 2, 1]},
                                      "redCar": {"use": "car", "name": "red"}}})"}},
        [&](const char* what, bool readLater, const AssetLibrary& library) {
            std::vector<std::string> complaints;
            engine::AssetFieldReader reader(fields, library, [&](const std::string& field, const std::string& message) {
                complaints.push_back(field + " " + message);
            });
            engine::TemplateRef one, unknown;
            std::vector<engine::TemplateRef> list;
            reader.field("one", one);
            reader.field("list", list);
            reader.field("unknown", unknown);
            // The unknown name is reported as soon as the field is read, not when the reference is
            // followed, and it is the only complaint: the null in the list is accepted silently.
            EXPECT_EQ(complaints, std::vector<std::string>{"unknown names the unknown template \"bus\""}) << what;
            EXPECT_FALSE(unknown) << what;
            ASSERT_TRUE(one) << what;
            ASSERT_EQ(list.size(), 3u) << what;
            // The null keeps its place as an empty reference. Dropping it would move redCar from
            // position 2 to 1.
            EXPECT_TRUE(list[0] && !list[1] && list[2]) << what;
            EXPECT_EQ(one.name(), "redCar") << what;
            EXPECT_EQ(list[0].name(), "car") << what;
            EXPECT_EQ(library.templates().count("redCar"), readLater ? 0u : 1u) << what;
            const engine::TemplateRef copy = one;
            // The first use: in the indexed run redCar is read here, and the car template it
            // builds on has to be read along with it.
            ASSERT_NE(one.get(), nullptr) << what;
            // redCar gives its own name, which wins over the "car" of the template it uses; it
            // gives no tag or scale, so those come from there.
            EXPECT_EQ((*one).name, "red") << what;
            EXPECT_EQ((*one).tag, "car") << what << ": the template it uses, read with it";
            EXPECT_EQ((*one).scale.x, 2) << what;
            EXPECT_EQ(copy.get(), one.get()) << what << ": a copy taken before finds the same template";
            // This reference was read from another field, yet it must lead to the same template
            // object, not to a second reading of it.
            EXPECT_EQ(list[2].get(), one.get()) << what;
            EXPECT_EQ(library.templateToReadLater("redCar"), nullptr) << what << ": read now";
            EXPECT_EQ(library.templateToReadLater("bus"), nullptr) << what;
        });
}

// Documents that cannot be indexed give an empty optional. The last check, a plain document with a
// top-level "comment" beside its section, shows that an unrelated key is no reason to refuse.
TEST(AssetIndex, OnlyDocumentsThatLoadCleanlyAndPlainlyAreIndexed) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> documents;
    };
    // The doubled names need a check of their own, since a JSON parser may keep just one of two
    // equal keys without complaint. Line breaks in names are refused because the index holds one
    // entry or file to a line, with the name at its end.
    const std::vector<Case> cases = {
        {"a problem", {{"a.json", R"({"templates": {"t": {"tag": "x"}}})"}}},
        {"not JSON", {{"a.json", R"({"templates": )"}}},
        {"a section twice", {{"a.json", R"({"clips": {}, "clips": {"c": {}}})"}}},
        {"a name twice in a section", {{"a.json", R"({"clips": {"c": {"a": 1}, "c": {"a": 2}}})"}}},
        {"a name across lines", {{"a.json", "{\"clips\": {\"c\\nd\": {}}}"}}},
        {"a file name across lines", {{"a\nb.json", R"({"clips": {}})"}}},
    };
    for (const auto& c : cases) EXPECT_FALSE(engine::indexAssets(c.documents)) << c.what;
    EXPECT_TRUE(engine::indexAssets({{"a.json", R"({"clips": {"c": {}}, "comment": "fine"})"}}));
}

// Writing the index that was read back and comparing the texts covers whatever the format holds,
// without listing the fields here.
TEST(AssetIndex, IsWrittenAndReadBack) {
    const std::optional<AssetIndex> index = engine::indexAssets(gameDocuments());
    ASSERT_TRUE(index);
    const std::string text = engine::writeAssetIndex(*index);
    const std::optional<AssetIndex> back = engine::readAssetIndex(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::writeAssetIndex(*back), text);
    ASSERT_EQ(back->files.size(), index->files.size());
    EXPECT_EQ(back->files.back().fingerprint, index->files.back().fingerprint);
    // The documents are read from the folder again, so the index read back from text must still
    // match the files themselves.
    EXPECT_TRUE(back->describes(gameDocuments()));
}

TEST(AssetIndex, OnlyAWellFormedIndexIsRead) {
    // After the first line come the files, each with its size in bytes, its fingerprint in hex and
    // its name. An entry line gives the section, the file's position counted from 0, where the
    // entry begins and ends in it, a further number and the name.
    const std::string head = "trainride asset index 1\nfile 10 ab12 a.json\n";
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    // The refused entry lines differ from an accepted one in a single place. With a file of 10
    // bytes, an end of 9 fits and 11 does not; with one file listed, file 0 exists and file 1 does
    // not; the line cut short lacks just its line break.
    const std::vector<Case> cases = {
        {"one file, one entry", head + "entry clips 0 2 9 -1 c d\n", true},
        {"no entries", head, true},
        {"nothing", "", false},
        {"another first line", "trainride asset index 2\n", false},
        {"cut short", head + "entry clips 0 2 9 -1 c", false},
        {"an unknown section", head + "entry sounds 0 2 9 -1 c\n", false},
        {"past the end of its file", head + "entry clips 0 2 11 -1 c\n", false},
        {"ending before it begins", head + "entry clips 0 5 4 -1 c\n", false},
        {"in a file not listed", head + "entry clips 1 2 9 -1 c\n", false},
        {"a number that is not one", head + "entry clips 0 2x 9 -1 c\n", false},
        {"a fingerprint that is not hex", "trainride asset index 1\nfile 10 xyz a.json\n", false},
        {"a file after the entries", head + "entry clips 0 2 9 -1 c\nfile 1 1 b.json\n", false},
        {"an unknown line", head + "picture 0 1 2\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::readAssetIndex(c.text).has_value(), c.read) << c.what;
    const auto index = engine::readAssetIndex(head + "entry clips 0 2 9 -1 c d\n");
    ASSERT_TRUE(index);
    // A name runs to the end of its line, so a space inside it is kept.
    EXPECT_EQ(index->entries[0].name, "c d");
    EXPECT_EQ(index->files[0].fingerprint, 0xab12u);
    // A file that is not there gives no index and no exception.
    EXPECT_FALSE(engine::readAssetIndexFile("/nonexistent/trainride-assets.index"));
}

// Seen fingerprints collect in a set, and insert() reports false for one already there, so each
// variant is compared with all before it. The text must be longer than 16 bytes, or the prefixes
// below would repeat the whole.
TEST(AssetIndex, FingerprintsTellEditsApart) {
    const std::string text = gameDocuments().begin()->second;
    std::set<std::uint64_t> seen{engine::fingerprintBytes(text)};
    for (std::size_t at : {std::size_t(0), text.size() / 2, text.size() - 1}) {
        std::string edited = text;
        // Flips the lowest bit of one byte, at the start, middle or end: the smallest edit there
        // is, with the length unchanged.
        edited[at] ^= 1;
        EXPECT_TRUE(seen.insert(engine::fingerprintBytes(edited)).second) << at;
    }
    for (std::size_t size = 0; size < 17; ++size)
        EXPECT_TRUE(seen.insert(engine::fingerprintBytes(text.substr(0, size))).second) << size;
    EXPECT_EQ(engine::fingerprintBytes(std::string_view()), engine::fingerprintBytes(""));
}

// The program with the index the build put beside it, and on a copy of the
// assets with one file more, which the index does not describe: the same trace.
TEST(AssetIndex, TheProgramTracesTheSameWithTheIndexAndWithout) {
    using testsupport::runProgram;
    const auto beside = std::filesystem::path(TRAINRIDE_BINARY).parent_path() / "trainride-assets.index";
    // Without a readable index here both runs below would read everything at load, and their equal
    // traces would prove nothing.
    ASSERT_TRUE(engine::readAssetIndexFile(beside)) << beside;
    // A writable array, because mkdtemp puts the real name over the Xs in place.
    char folder[] = "/tmp/trainride-index-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::filesystem::path copy = std::filesystem::path(folder) / "assets";
    std::filesystem::copy(TRAINRIDE_ASSET_DIR, copy, std::filesystem::copy_options::recursive);
    // An empty object adds no entry, so the copy holds the same game and differs only in its set
    // of files. The temporary stream closes at the end of this statement, so the file is complete
    // before the program starts.
    std::ofstream(copy / "zz_more.json") << "{}\n";
    for (const char* script : {"startup_fresh_install.sim", "ride_drive.sim"}) {
        // Both runs take the script from the test folder, so the asset folder is the only
        // difference between them.
        const std::string sim = std::string(" sim ") + TRAINRIDE_TEST_DIR + "/sim/" + script;
        // Starting at -1 makes a status that was not set fail the checks for 0.
        int indexedStatus = -1, fullStatus = -1;
        const std::string indexed = runProgram(std::string("--assets ") + TRAINRIDE_ASSET_DIR + sim, indexedStatus);
        const std::string full = runProgram("--assets " + copy.string() + sim, fullStatus);
        EXPECT_EQ(indexedStatus, 0) << script;
        EXPECT_EQ(fullStatus, 0) << script;
        // Two empty or broken-off outputs would also be equal, so the trace must have some length
        // before the comparison counts.
        EXPECT_GT(indexed.size(), 1000u) << script;
        EXPECT_EQ(indexed, full) << script;
    }
    // The checks in the loop are EXPECTs, which go on after a failure, so a differing trace does
    // not leave the folder behind.
    std::filesystem::remove_all(folder);
}

}  // namespace
