// Every text the assets can show has a glyph for each of its characters in
// the game's one font: SDL2_ttf draws an empty box for a missing one, and
// has no other font to fall back on. New assets stay covered as they come.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/Assets.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Every string that may reach the screen is gathered with a note of where it came from, then put
// to the font one by one. everythingShown walks scenes, templates and picture shapes, and
// collectFromObject descends through an object's children. The remaining tests check the tools
// this relies on: that firstMissing and decodeUtf8 report correctly, and that Font refuses a file
// it cannot use.
struct Shown {
    std::string where;
    std::string text;
};

bool beyondAscii(const std::string& text) {
    // In UTF-8 each byte of a character beyond ASCII is 0x80 or more, so one such byte settles it.
    // The cast matters where char is signed, since those bytes would be negative there.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Text components' texts, and any other text a component is given that is
// not plain ASCII (labels the game puts up itself, per language).
void collectFromObject(const ObjectDesc& object, const std::string& where, std::vector<Shown>& out) {
    for (const ComponentDesc& component : object.components) {
        for (const auto& [field, value] : component.fields.items()) {
            if (!value.is_string()) continue;
            const std::string text = value.get<std::string>();
            // The text field of a Text component counts even in plain ASCII. Other fields also
            // hold names and tags, so they count only when they go beyond ASCII.
            if ((component.type == "Text" && field == "text") || beyondAscii(text))
                out.push_back({where + "/" + object.name + " " + component.type + "." + field, text});
        }
    }
    // The path grows by one name a level, giving places such as "scene MainScene/Panel/Label
    // Text.text" in a failure.
    for (const ObjectDesc& child : object.children) collectFromObject(child, where + "/" + object.name, out);
}

std::vector<Shown> everythingShown(const AssetLibrary& assets) {
    std::vector<Shown> out;
    for (const auto& [name, scene] : assets.scenes())
        for (const ObjectDesc& object : scene.objects) collectFromObject(object, "scene " + name, out);
    for (const auto& [name, templ] : assets.templates()) collectFromObject(templ, "template " + name, out);
    for (const auto& [name, picture] : assets.pictures())
        for (const auto& shape : picture.shapes)
            if (shape.kind == engine::PictureShape::Kind::Text)
                out.push_back({"picture " + name, picture.wordOf(shape)});
    return out;
}

TEST(WindowTextCoverage, TheFontDrawsEveryCharacterTheAssetsShow) {
    const auto path = findGameFont();
    // The path is optional and is dereferenced next, so the test has to stop here without one.
    ASSERT_TRUE(path) << missingFontMessage("it is not installed");
    Font font(*path);
    std::vector<AssetProblem> problems;
    const AssetLibrary assets = AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    const std::vector<Shown> shown = everythingShown(assets);
    ASSERT_FALSE(shown.empty()) << "the assets show some text";
    bool anyJapanese = false;
    for (const Shown& s : shown) {
        anyJapanese = anyJapanese || beyondAscii(s.text);
        // Failures are added without stopping, so one run lists every text with a gap, each with
        // its first missing character.
        if (auto missing = font.firstMissing(s.text))
            ADD_FAILURE() << s.where << ": \"" << s.text << "\" has no glyph for " << *missing << " in " << font.path();
    }
    // Without this, a collection that found nothing but ASCII would pass unnoticed.
    EXPECT_TRUE(anyJapanese) << "the check saw Japanese text";
}

TEST(WindowTextCoverage, AMissingGlyphIsNamed) {
    const auto path = findGameFont();
    ASSERT_TRUE(path);
    Font font(*path);
    EXPECT_FALSE(font.firstMissing("でんしゃ 電車 Train ride! ♪ ０１２"));
    // The four bytes carry the bits 0x1F000 + 0x680 + 0x4, which make U+1F684.
    EXPECT_EQ(font.firstMissing("ok \xF0\x9F\x9A\x84"), std::optional<std::string>("U+1F684"))
        << "a train emoji is beyond the font";
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape. The byte 0xFF occurs nowhere in valid UTF-8; it turns into U+FFFD and the b after it
    // survives.
    EXPECT_EQ(decodeUtf8("a\xFF" "b"), std::u32string(U"a\uFFFDb")) << "a stray byte is no character";
}

TEST(WindowTextCoverage, AFontThatCannotDrawJapaneseOrIsMissingIsAClearErrorNamingThePackage) {
    const std::string latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (const std::string& path : {latinOnly, std::string("/nonexistent/font.ttf")}) {
        // The Latin font is tried only where it is installed; the nonexistent path is tried
        // everywhere.
        if (path == latinOnly && !std::filesystem::exists(path)) continue;
        try {
            // The constructor must throw, so the line after it is reached only when the file was
            // accepted.
            Font font(path);
            ADD_FAILURE() << path << " was taken";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(kFontPackage), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
