// A picture keeps its shapes as plain numbers; given back as JSON (as the
// browser's page takes them) they are the shapes its file gives.
#include "platform/Assets.h"
#include "platform/JsonOutline.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using engine::PictureDesc;
using engine::PictureShape;
using nlohmann::json;

// Wraps a bare list of shapes into the object parsePicture takes. A failed parse is reported but
// does not stop the test, so the caller then works with whatever had been filled in.
PictureDesc pictureOf(const json& shapes) {
    PictureDesc picture;
    // The result converts to false on success and holds the complaint otherwise, which is why it
    // is dereferenced in the failure message alone.
    const auto bad = engine::parsePicture(json{{"shapes", shapes}}, picture);
    EXPECT_FALSE(bad) << *bad;
    return picture;
}

TEST(PictureShapes, TheGamesPicturesGiveBackTheShapesOfTheirFiles) {
    std::vector<engine::AssetProblem> problems;
    const auto documents = engine::AssetLibrary::readFolder(TRAINRIDE_ASSET_DIR, problems);
    // Built from the very texts that are parsed again below, so both sides of the comparison come
    // from the same bytes. The problems of both calls gather in one list, checked once before
    // anything is compared.
    const engine::AssetLibrary library = engine::AssetLibrary::fromDocuments(documents, problems);
    ASSERT_TRUE(problems.empty()) << problems.front().text();
    std::size_t compared = 0;
    for (const auto& [file, text] : documents) {
        const json document = json::parse(text);
        // Files without a "pictures" section are skipped here, since operator[] on a document that
        // lacks the key would add it as null.
        if (!document.contains("pictures")) continue;
        for (const auto& [name, picture] : document["pictures"].items()) {
            const PictureDesc* read = library.findPicture(name);
            ASSERT_NE(read, nullptr) << name;
            // Numbers compare by value (12 and 12.0 alike), as the page reads them.
            EXPECT_EQ(engine::shapesJson(*read), picture["shapes"]) << file << ": " << name;
            ++compared;
        }
    }
    // Catches the opposite gap: a picture in the library that no file gave would leave the count
    // short.
    EXPECT_EQ(compared, library.pictures().size());
}

// One shape as written and as it should come back. A null givenBack means the two are equal, so a
// case spells out the second text just where reading normalises something.
struct ShapeCase {
    const char* what;
    const char* shape;
    const char* givenBack;  // when not the same
};

class ShapesGivenBack : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapesGivenBack, WithTheKeysTheyWereGiven) {
    const json shape = json::parse(GetParam().shape);
    // The shape goes in as a list of one, and the expected value is wrapped the same way.
    const PictureDesc picture = pictureOf(json::array({shape}));
    const json expected = GetParam().givenBack ? json::parse(GetParam().givenBack) : shape;
    EXPECT_EQ(engine::shapesJson(picture), json::array({expected}));
    EXPECT_TRUE(pictureOf(engine::shapesJson(picture)).sameShapes(picture)) << "read again, the same";
}

// The last three cases show what is normalised. "#abcdefFF" comes back as "#ABCDEF", in capitals
// and without its full alpha, while the 80 in "#FFFFFF80" stays. Keys the kind does not use are
// dropped, and of two kinds in one shape the rect wins over the text. The 100.10000000000002 in
// the line case needs the precision of a double to survive.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapesGivenBack,
    testing::Values(
        ShapeCase{"rect", R"({"rect": [-1.5, 2, 3, 4.25], "radius": 0.5, "fill": "#102030"})", nullptr},
        ShapeCase{"rect outlined", R"({"rect": [0, 0, 1, 1], "outline": "#10203040", "width": 2})", nullptr},
        ShapeCase{"circle", R"({"circle": [1, 2, 3], "fill": "#FFFFFF80"})", nullptr},
        ShapeCase{"ellipse", R"({"ellipse": [1, 2, 3, 4], "fill": "#000000"})", nullptr},
        ShapeCase{"polygon", R"({"polygon": [[0, 0], [1, 0], [0.1, 1]], "fill": "#000000"})", nullptr},
        ShapeCase{"line", R"({"line": [[0, 0], [100.10000000000002, 1]], "width": 3, "fill": "#000000"})", nullptr},
        ShapeCase{"text", R"({"text": "えき", "at": [1, 2], "size": 30, "align": "left", "color": "#123456"})",
                  nullptr},
        ShapeCase{"text plain", R"({"text": "Go"})", nullptr},
        ShapeCase{"picture", R"({"picture": "wheel", "at": [3, 4], "scale": 0.5})", nullptr},
        ShapeCase{"opaque colour", R"({"circle": [0, 0, 1], "fill": "#abcdefFF"})",
                  R"({"circle": [0, 0, 1], "fill": "#ABCDEF"})"},
        ShapeCase{"keys of no use to the kind",
                  R"({"circle": [0, 0, 1], "fill": "#000000", "radius": 2, "at": [1, 1], "note": "x"})",
                  R"({"circle": [0, 0, 1], "fill": "#000000"})"},
        ShapeCase{"two kinds: the one its box is taken from",
                  R"({"rect": [0, 0, 1, 1], "text": "A", "fill": "#000000"})",
                  R"({"rect": [0, 0, 1, 1], "fill": "#000000"})"}),
    [](const testing::TestParamInfo<ShapeCase>& info) {
        // gtest takes letters and digits in a test name, so "rect outlined" becomes
        // "rectoutlined". Two cases that differ in spaces or punctuation alone would collide.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(PictureShapes, AWordUsedTwiceIsKeptOnce) {
    const PictureDesc picture = pictureOf(json::parse(R"([
        {"picture": "wheel", "at": [-1, 0]}, {"text": "wheel"}, {"picture": "wheel", "at": [1, 0]},
        {"line": [[0, 0], [1, 1]]}, {"polygon": [[0, 0], [1, 0], [1, 1]]}])"));
    ASSERT_EQ(picture.shapes.size(), 5u);
    // "wheel" is named by two pictures and one text, and a single copy serves all three, whatever
    // kind of shape uses it.
    EXPECT_EQ(picture.words, std::vector<std::string>{"wheel"});
    // The line and the polygon follow each other, so these counts also show that neither picks up
    // the other's points.
    EXPECT_EQ(picture.pointsOf(picture.shapes[3]).size(), 2u);
    EXPECT_EQ(picture.pointsOf(picture.shapes[4]).size(), 3u);
    EXPECT_EQ(picture.pointsOf(picture.shapes[4])[2], (engine::ShapePoint{1, 1}));
    EXPECT_TRUE(picture.writes("wheel"));
    // A word has to match in full; the beginning of one does not count.
    EXPECT_FALSE(picture.writes("whee"));
}

}  // namespace

namespace engine {
namespace {

// Exact equality on purpose: both readers should reach the same numbers, not close ones.
bool sameBounds(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Read straight from the text, a picture is what the parser and parsePicture
// make of it; a text they would refuse, or leave to the full parser, is left
// to them.
void expectReadQuicklyAsParsed(std::string_view text, bool quickly) {
    // Adds the text to any failure below, which would otherwise not say which picture or case it
    // came from.
    SCOPED_TRACE(std::string(text));
    PictureDesc quick, parsed;
    // A failed ASSERT leaves this helper but not the test calling it, so the remaining cases still
    // run.
    ASSERT_EQ(readPictureQuickly(text, quick), quickly);
    // With exceptions turned off a malformed text gives a discarded value, which the check below
    // counts as unsound.
    const json value = json::parse(text.begin(), text.end(), nullptr, false);
    bool sound = false;
    // parsePicture may meet a value of the wrong type and throw a json exception; that counts as a
    // refusal, so sound stays false.
    try {
        sound = !value.is_discarded() && !parsePicture(value, parsed);
    } catch (const json::exception&) {
    }
    // Nothing is asked of the parser when the quick reader declined, since such a text may be
    // faulty or merely beyond the quick reader.
    if (!quickly) return;
    ASSERT_TRUE(sound);
    EXPECT_TRUE(quick.sameShapes(parsed));
    EXPECT_TRUE(sameBounds(quick.bounds, parsed.bounds));
}

TEST(PictureShapes, TheGamesPicturesReadQuicklyAsParsed) {
    std::vector<AssetProblem> problems;
    std::size_t quick = 0, all = 0;
    for (const auto& [file, text] : AssetLibrary::readFolder(TRAINRIDE_ASSET_DIR, problems)) {
        const JsonOutline outline = outlineJson(text, "pictures");
        for (const JsonMember& entry : outline.inner) {
            // A view into the document's text, which the range of the outer loop keeps alive for
            // as long as it is used.
            const std::string_view json = std::string_view(text).substr(entry.begin, entry.end - entry.begin);
            PictureDesc picture;
            const bool read = readPictureQuickly(json, picture);
            // The answer just obtained is passed as the expected one, so the helper also shows
            // that a second reading decides the same way.
            expectReadQuicklyAsParsed(json, read);
            quick += read, all++;
        }
    }
    // Integer arithmetic: with 101 pictures the bound is 909 / 10 = 90, so at least 91 must be
    // read quickly. With no pictures at all 0 > 0 fails, so an empty folder cannot pass.
    EXPECT_GT(quick, all * 9 / 10) << "most are read without the parser";
}

TEST(PictureShapes, ReadQuicklyOrLeftToTheParser) {
    // Among the texts read quickly, a repeated key counts with its last value, so the unusable
    // fill "#000" does no harm once "#000000" follows it. A picture's "radius" is ignored even as
    // a text, because that kind has no use for it. Among the others, 100.10000000000002 is a valid
    // number with more digits than the quick reader takes, whereas a polygon of two points is
    // short of a corner.
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({"shapes": []})", true},
        {R"( {"shapes": [{"rect": [0, 0, 2, 1], "fill": "#102030"}], "size": [4, 4]} )", true},
        {R"({"shapes": [{"rect": [0, 0, 2, 1], "rect": [1, 1, 1, 1], "fill": "#000", "fill": "#000000"}]})", true},
        {R"({"shapes": [{"circle": [0, 0, 1]}], "shapes": [{"text": "\u3042\n", "align": "right", "size": 1e1}]})",
         true},
        {R"({"note": {"deep": [1, [2, {"x": null}]]}, "shapes": [{"line": [[0, 0], [1.5e-3, -2]], "width": 4}]})", true},
        {R"({"shapes": [{"picture": "a\"b", "at": [1, 2], "scale": -0.5, "radius": "no matter"}]})", true},
        {R"({"shapes": [{"polygon": [[0, 0], [1, 0], [1, 1]], "outline": "#FFFFFF80"}]})", true},
        // Refused, or left to the parser.
        {R"({"shapes": [{"rect": [0, 0, 1]}]})", false},
        {R"({"shapes": [{"rect": [0, 0, 1, 1, 5]}]})", false},
        {R"({"shapes": [{"circle": [0, 0, "1"]}]})", false},
        {R"({"shapes": [{"polygon": [[0, 0], [1, 0]]}]})", false},
        {R"({"shapes": [{"line": [[0, 0], [1, 0, 2]]}]})", false},
        {R"({"shapes": [{"text": "a", "align": "middle"}]})", false},
        {R"({"shapes": [{"text": "a", "align": 1}]})", false},
        {R"({"shapes": [{"rect": [0, 0, 1, 1], "fill": "red"}]})", false},
        {R"({"shapes": [{"rect": [0, 0, 1, 1], "width": "2"}]})", false},
        {R"({"shapes": [{"square": [0, 0, 1]}]})", false},
        {R"({"shapes": [{"rect": [0, 0, 1, 1]}], "size": [1]})", false},
        {R"({"shapes": {}})", false},
        {R"({"size": [1, 1]})", false},
        {R"([{"shapes": []}])", false},
        {R"({"shapes": [{"rect": [0, 0, 1, 100.10000000000002]}]})", false},
        {R"({"shapes": [{"rect": [0, 0, 1, 1]}]} x)", false},
        {R"({"shapes": [{"rect": [0, 0, 1, 1]},]})", false},
    };
    for (const auto& [text, quickly] : cases) expectReadQuicklyAsParsed(text, quickly);
}

}  // namespace
}  // namespace engine
