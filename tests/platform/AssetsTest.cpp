// What goes wrong in asset files is reported with the file and the place,
// and never stops the rest from loading.
#include "platform/AssetCheck.h"
#include "platform/AssetRules.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "support/Program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Parses one text under the fixed file name "bad.json", which is why the tests can look for that
// name in a problem. The library is moved into out only when the caller passes one, and that
// happens whether or not problems were found, so a test has to look at the returned problems
// before it relies on the library.
std::vector<engine::AssetProblem> load(const std::string& text, engine::AssetLibrary* out = nullptr) {
    std::vector<engine::AssetProblem> problems;
    engine::AssetLibrary library = engine::AssetLibrary::fromDocuments({{"bad.json", text}}, problems);
    if (out) *out = std::move(library);
    return problems;
}

// One row of the table below. Both expectations are looked up as substrings, so a row gives only
// the part of the place or message that matters and the rest of the wording may change freely.
struct BadFile {
    const char* text;
    const char* where;    // expected in the problem's place
    const char* message;  // expected in the problem's message
};

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreReportedWithTheirPlace) {
    auto problems = load(GetParam().text);
    // Stops the test here when nothing was reported, because the lines below index the first
    // problem. Only that first one is compared, so a row whose text leads to several problems must
    // expect the one reported first.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].file, "bad.json");
    EXPECT_NE(problems[0].where.find(GetParam().where), std::string::npos) << problems[0].text();
    EXPECT_NE(problems[0].message.find(GetParam().message), std::string::npos) << problems[0].text();
}

// Columns count from 1. In the second line of the "comment" row, two spaces, nine characters of
// quoted key, a colon and a space put the number at column 14, so an overflow is placed at the
// start of its number. A misspelt literal is placed where it breaks: in {"a": tru} the closing
// brace is column 10. The row with 1e39 fits a double but not a float, whose largest value is
// about 3.4e38, so it passes as JSON and is refused later, at the position itself.
INSTANTIATE_TEST_SUITE_P(
    Assets, BadFiles,
    testing::Values(
        BadFile{"{\n  \"templates\": {\n    \"a\": {\"name\": \"A\",}\n  }\n}", "line 3", "not valid JSON"},
        BadFile{"[1, 2]", "", "one JSON object"},
        BadFile{R"({"templates": {"a": {"tag": "t"}}})", "templates/a", "needs a \"name\""},
        BadFile{R"({"templates": {"a": {"name": "A", "position": [1]}}})", "templates/a/position", "[x, y]"},
        BadFile{R"({"templates": {"a": {"name": "A", "colour": 1}}})", "templates/a/colour", "unknown key"},
        BadFile{R"({"templates": {"a": {"use": "b", "name": "A"}}})", "templates/a", "unknown template"},
        BadFile{R"({"templates": {"a": {"use": "b", "name": "A"}, "b": {"use": "a", "name": "B"}}})", "templates/", "circle"},
        BadFile{R"({"pictures": {"p": {"shapes": [{"rect": [0, 0, 1]}]}}})", "pictures/p", "shape 0"},
        BadFile{R"({"pictures": {"p": {"shapes": [{"circle": [0, 0, 1], "fill": "red"}]}}})", "pictures/p", "colour"},
        BadFile{R"({"animators": {"a": {"states": {}}}})", "animators/a", "at least one state"},
        BadFile{R"({"animators": {"a": {"states": {"s": {}}, "transitions": [{"from": "s", "to": "t"}]}}})",
                "animators/a", "unknown state"},
        BadFile{R"({"scene": {"name": "S", "objects": []}})", "scene", "index"},
        BadFile{R"({"game": {"startScene": "Nowhere"}})", "game", "does not exist"},
        BadFile{R"({"sounds": {}})", "sounds", "unknown section"},
        BadFile{"{\n  \"comment\": 1e999\n}", "line 2, column 14", "number overflow"},
        BadFile{"{\"a\": [1, 2,\n  -1e400]}", "line 2, column 3", "number overflow"},
        BadFile{"{\"a\": tru}", "line 1, column 10", "not valid JSON"},
        BadFile{R"({"templates": {"a": {"name": "A", "position": [1e39, 0]}}})", "templates/a/position", "[x, y]"},
        // Values of a kind the readers do not expect are problems too, never an end.
        BadFile{R"({"templates": {"a": {"name": "A", "components": [{"type": "X"}]},
                    "b": {"use": "a", "name": "B", "components": [{"type": 2}]}}})", "templates/b", "type"},
        BadFile{R"({"scene": {"name": "S", "index": 0, "objects": []},
                    "extend": {"scene": "S", "objects": [{"name": "A", "under": 5}]}})", "extend S/objects/0", "under"},
        BadFile{R"({"pictures": {"p": {"shapes": [{"text": "a", "align": 5}]}}})", "pictures/p", "cannot be read"},
        BadFile{R"({"animators": {"a": {"default": "s", "states": {"s": {}}, "transitions": [{"from": "s", "to": "s", "afterEnd": "yes"}]}}})",
                "animators/a", "cannot be read"}));

// The program itself, on a folder holding one file it cannot read.
TEST(Assets, UnreadableAssetsAreReportedAndTheGameDoesNotStart) {
    using testsupport::runProgram;
    // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
    // characters in place with the name it created.
    char folder[] = "/tmp/trainride-assets-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/bad.json";
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("{\"comment\": 1e999}\n", out);
    // Closing flushes the text to disk, which has to happen before another process reads the file.
    std::fclose(out);

    // Starts at a value the test does not expect, so a status that was left untouched cannot pass
    // for the 1 checked below.
    int status = -1;
    std::string said = runProgram(std::string("--assets ") + folder + " check-assets", status);
    EXPECT_EQ(status, 1) << said;
    // The number follows a brace, nine characters of quoted key, a colon and a space, hence column
    // 13.
    EXPECT_NE(said.find("bad.json: line 1, column 13: not valid JSON"), std::string::npos) << said;

    // A mode ending in a space is completed with a path inside the folder, giving "--screenshot
    // <folder>/shot.png"; "sim -" is passed as it stands. Both must refuse to start and repeat the
    // same place in the file.
    for (const char* mode : {"sim -", "--screenshot " /* a window-less launch */}) {
        status = -1;
        said = runProgram(std::string("--assets ") + folder + " " + mode +
                              (std::string(mode).back() == ' ' ? std::string(folder) + "/shot.png" : ""),
                          status);
        EXPECT_EQ(status, 1) << mode << said;
        EXPECT_NE(said.find("assets: bad.json: line 1, column 13"), std::string::npos) << said;
        EXPECT_NE(said.find("the game cannot start"), std::string::npos) << said;
    }
    // The file goes first because rmdir removes only an empty folder.
    std::remove(file.c_str());
    ::rmdir(folder);
}

TEST(Assets, UseStartsFromAnotherTemplateAndMergesComponents) {
    engine::AssetLibrary library;
    auto problems = load(R"({"templates": {
        "base": {"name": "Base", "tag": "t", "components": [{"type": "Text", "text": "a", "size": 10}]},
        "derived": {"use": "base", "name": "Derived", "components": [{"type": "Text", "text": "b"}, {"type": "Button"}]}}})",
                         &library);
    // The streamed text is evaluated only when the assertion fails, so problems[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(problems.empty()) << problems[0].text();
    const engine::ObjectDesc* d = library.findTemplate("derived");
    ASSERT_NE(d, nullptr);
    // The name is the derived template's own, while the tag, which it leaves out, comes from the
    // base.
    EXPECT_EQ(d->name, "Derived");
    EXPECT_EQ(d->tag, "t");
    // The two Text entries merge into one and the Button is added after it, so there are two
    // components and not three. Within the merged Text, "b" replaces "a" and the size of 10 is
    // kept from the base.
    ASSERT_EQ(d->components.size(), 2u);
    EXPECT_EQ(d->components[0].fields["text"], "b");
    EXPECT_EQ(d->components[0].fields["size"], 10);
}

// Three documents are loaded together: one defines the scene, one extends it in two ways, and one
// names a parent that does not exist.
TEST(Assets, AnotherFileExtendsASceneAtTheTopAndUnderANamedObject) {
    std::vector<engine::AssetProblem> problems;
    auto library = engine::AssetLibrary::fromDocuments(
        {{"a.json", R"({"scene": {"name": "S", "index": 0, "objects": [{"name": "Canvas", "children": [{"name": "Panel"}]}]}})"},
         {"b.json", R"({"extend": {"scene": "S", "objects": [{"name": "Top"}, {"name": "Deep", "under": "Panel"}]}})"},
         {"c.json", R"({"extend": {"scene": "S", "objects": [{"name": "Lost", "under": "Nowhere"}]}})"}},
        problems);
    const engine::SceneDesc* s = library.findScene("S");
    ASSERT_NE(s, nullptr);
    // Canvas and Top are the only objects at the top. Deep must not be counted here, because it
    // names Panel as its parent.
    ASSERT_EQ(s->objects.size(), 2u);
    EXPECT_EQ(s->objects[1].name, "Top");
    // Panel is itself a child of Canvas, so this shows that "under" finds a parent below the top
    // level.
    ASSERT_EQ(s->objects[0].children[0].children.size(), 1u);
    EXPECT_EQ(s->objects[0].children[0].children[0].name, "Deep");
    // The failed extension costs one problem, charged to its own file, and the objects from b.json
    // are still in place.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "c.json");
    EXPECT_NE(problems[0].message.find("Nowhere"), std::string::npos);
}

TEST(AssetCheck, FindsUnknownTypesFieldsAndReferences) {
    engine::AssetLibrary library;
    auto problems = load(R"({"scene": {"name": "S", "index": 0, "objects": [
        {"name": "A", "components": [{"type": "Nonsense"}, {"type": "Text", "txet": "x"},
                                     {"type": "Sprite", "picture": "missing"}, {"type": "SoundPlayer", "clip": 3}]}]},
        "clips": {"bad": {"voices": [{"wave": "kazoo"}]}}})",
                         &library);
    // The mistakes in this text are well-formed JSON with known keys, so loading accepts them.
    // They come to light only when the library is checked against the component types.
    ASSERT_TRUE(problems.empty()) << problems[0].text();
    engine::ComponentRegistry registry;
    auto found = engine::checkAssets(library, registry);
    // The findings are joined into one string, so the checks below depend neither on their order
    // nor on their number.
    std::string all;
    for (const auto& p : found) all += p.text() + "\n";
    EXPECT_NE(all.find("unknown component type \"Nonsense\""), std::string::npos) << all;
    EXPECT_NE(all.find("unknown field \"txet\""), std::string::npos) << all;
    EXPECT_NE(all.find("unknown picture \"missing\""), std::string::npos) << all;
    EXPECT_NE(all.find("clip"), std::string::npos) << all;
    EXPECT_NE(all.find("bad"), std::string::npos) << all;
    EXPECT_NE(all.find("scene S/A"), std::string::npos) << "names the object: " << all;
}

// A component that needs a template tagged "t" with a text, a scene object
// with a button and its own sound player.
class NeedsThings final : public engine::Component {
public:
    // The scenes below name the component by this string, and a problem's place repeats it after
    // the object's name.
    static constexpr std::string_view kTypeName = "NeedsThings";
    engine::TemplateRef one;
    // The key "one" is what the scene text uses to choose the template.
    void bind(engine::Binder& b) override { b.field("one", one); }
    // Each rule looks in a different place: the template a field refers to, another object found
    // by name in the scene, and the object that carries this component. The cases below break at
    // most one of them at a time.
    void requireAssets(engine::AssetRules& rules) const override {
        rules.templ("one", one, "t", "Text");
        rules.sceneObjectWith("Other", "Button");
        rules.ownerHas("SoundPlayer");
    }
};

TEST(AssetCheck, ReportsWhatAComponentNeedsBeyondItsFields) {
    struct Case {
        // Holds the entries of the scene's "objects" list without the brackets, so one case can
        // describe several objects.
        const char* scene;
        const char* problem;  // expected in the only problem, or empty for none
    };
    // Both templates carry a Text, so choosing "untagged" breaks the tag rule and nothing else.
    const char* templates = R"("templates": {"good": {"name": "G", "tag": "t", "components": [{"type": "Text"}]},
                                             "untagged": {"name": "U", "components": [{"type": "Text"}]}})";
    // The first case meets all the rules. The others, in order, leave the template unset, choose
    // one without the tag, take the Button from Other, drop Other altogether, and drop the
    // SoundPlayer.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "NeedsThings", "one": "good"}, {"type": "SoundPlayer"}]},
            {"name": "Other", "components": [{"type": "Button"}]})", ""},
        {R"({"name": "A", "components": [{"type": "NeedsThings"}, {"type": "SoundPlayer"}]},
            {"name": "Other", "components": [{"type": "Button"}]})", "one names a template"},
        {R"({"name": "A", "components": [{"type": "NeedsThings", "one": "untagged"}, {"type": "SoundPlayer"}]},
            {"name": "Other", "components": [{"type": "Button"}]})", "one (untagged) carries the tag \"t\""},
        {R"({"name": "A", "components": [{"type": "NeedsThings", "one": "good"}, {"type": "SoundPlayer"}]},
            {"name": "Other"})", "\"Other\" carries a Button"},
        {R"({"name": "A", "components": [{"type": "NeedsThings", "one": "good"}, {"type": "SoundPlayer"}]})",
         "a scene object named \"Other\""},
        {R"({"name": "A", "components": [{"type": "NeedsThings", "one": "good"}]},
            {"name": "Other", "components": [{"type": "Button"}]})", "A carries a SoundPlayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::AssetLibrary library;
        auto problems = load(std::string("{") + templates + R"(, "scene": {"name": "S", "index": 0, "objects": [)" +
                                 c.scene + "]}}",
                             &library);
        ASSERT_TRUE(problems.empty()) << problems[0].text();
        engine::ComponentRegistry registry;
        // Without this the checker would not know the type, and its rules would not be asked for.
        registry.add<NeedsThings>();
        auto found = engine::checkAssets(library, registry);
        if (!*c.problem) {
            EXPECT_TRUE(found.empty()) << found[0].text();
            continue;
        }
        // Exactly one problem is expected, so one fault must not set off others: when Other is
        // absent, the Button it would have carried is not reported as well.
        ASSERT_EQ(found.size(), 1u) << found[0].text();
        EXPECT_NE(found[0].message.find(c.problem), std::string::npos) << found[0].text();
        // The place is the object whose component states the rule, even where the fault lies in
        // Other or in a template.
        EXPECT_NE(found[0].where.find("scene S/A NeedsThings"), std::string::npos) << found[0].text();
    }
}

}  // namespace
