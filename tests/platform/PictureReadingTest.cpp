// A headless run reads pictures on first use: it sees the same pictures and
// the same problems with the rest of the assets as a run that reads them all
// at once, and a file that is not JSON is still reported where it breaks.
#include "platform/Assets.h"
#include "platform/JsonOutline.h"

#include <gtest/gtest.h>

namespace {

using engine::AssetLibrary;
using engine::PictureReading;

// Held as a C string, so a text ends at its first NUL; none of the texts listed below contains
// one.
struct Text {
    const char* json;
};

// Runs one text at a time through the outline, the quick reader and the full parser, so a
// disagreement names the text that caused it.
class OutlinedTexts : public testing::TestWithParam<Text> {};

// A value with the kind of every part of it, numbers' kinds included.
std::string typed(const nlohmann::json& j) {
    // nlohmann compares numbers by value, so 1 == 1.0 would hide a reader that picked the wrong
    // kind. Putting the type number in front tells them apart: the parser's [1] becomes "2:6:1,"
    // while [1.0] becomes "2:7:1.0,".
    std::string out = std::to_string(static_cast<int>(j.type())) + ":";
    if (j.is_object()) {
        // items() walks an object in key order, so the order of the keys in the text does not
        // affect the result.
        for (const auto& [key, value] : j.items()) out += key + "=" + typed(value) + ",";
    } else if (j.is_array()) {
        for (const auto& value : j) out += typed(value) + ",";
    } else {
        // dump() writes a double with enough digits to read back as the same double, so two
        // numbers one bit apart give different strings here.
        out += j.dump();
    }
    return out;
}

// The outline finds a text well-formed exactly when the full parser reads it;
// the quick reader makes the parser's value or leaves the text to it.
TEST_P(OutlinedTexts, AgreeWithTheParser) {
    const std::string text = GetParam().json;
    // accept() answers without throwing, which lets the malformed texts go through the same path
    // as the good ones.
    const bool accepted = nlohmann::json::accept(text);
    EXPECT_EQ(engine::outlineJson(text, "pictures").wellFormed, accepted) << text;
    const std::optional<nlohmann::json> quick = engine::readJsonQuickly(text);
    // Three outcomes are possible. A refused text must give no quick value; an accepted one may
    // give none, which passes because the caller can still use the parser; a quick value, when
    // there is one, must match the parser's. This test therefore does not show that the quick
    // reader reads anything; the next one does.
    if (!accepted) {
        EXPECT_FALSE(quick) << text;
    } else if (quick) {
        EXPECT_EQ(typed(*quick), typed(nlohmann::json::parse(text))) << text;
    }
}

// Numbers such as the assets hold are read quickly, each to the parser's value.
TEST(JsonOutline, ReadsTheAssetsNumbersQuicklyAsTheParserDoes) {
    // These have at most 15 significant digits and a power of ten within 22 either way. There both
    // the digits and the power are exact doubles (900719925474099 is below 2^53, and 1e22 is the
    // largest exact power), so one multiplication or division already rounds to the parser's
    // value.
    for (const char* number : {"0", "-0", "7", "-23", "32.5", "0.01562", "-0.8", "0.015625", "1e5", "2.5E-3", "-1.5e+2",
                               "0.1", "0.3", "123456789012345", "0.000000000000001", "1.79769313486231", "4e22",
                               "900719925474099e-22", "10000000000000.5", "-123456789012345e22"}) {
        // Each number is placed twice, ended once by a comma and once by a closing brace: 32.5
        // gives [32.5, {"n": 32.5}].
        const std::string text = std::string("[") + number + ", {\"n\": " + number + "}]";
        const std::optional<nlohmann::json> quick = engine::readJsonQuickly(text);
        // The assertion has to come before the dereference below, since an empty optional has no
        // value to compare.
        ASSERT_TRUE(quick) << number;
        EXPECT_EQ(typed(*quick), typed(nlohmann::json::parse(text))) << number;
    }
}

// The edges worth keeping when adding cases: malformed numbers and escapes, unpaired surrogates,
// UTF-8 that is cut off, overlong (C0 AF) or above U+10FFFF (F4 90 80 80), and a repeated key.
// 1e999 overflows a double and is refused, while 1e-400 shrinks to zero and is accepted.
// 18446744073709551615 is the largest unsigned 64-bit number, so one more turns into a float, as
// does -9223372036854775809 at the other end.
INSTANTIATE_TEST_SUITE_P(
    JsonOutline, OutlinedTexts,
    testing::Values(Text{R"({})"}, Text{R"( {"a": [1, -2.5e+3, 0, true, false, null, "x"]} )"},
                    Text{R"({"a": {"b": {"c": []}}, "d": "\" \\ \/ \b \f \n \r \t \u00e9 \ud83d\ude83"})"},
                    Text{"{\"あ\": \"電車　です\"}"}, Text{R"([1, 2])"}, Text{R"("only a string")"},
                    Text{R"({"a": 1,})"}, Text{R"({"a" 1})"}, Text{R"({"a": 1} x)"}, Text{R"({"a": [1,]})"},
                    Text{R"({"a": 01})"}, Text{R"({"a": 1.})"}, Text{R"({"a": -})"}, Text{R"({"a": 1e})"},
                    Text{R"({"a": .5})"}, Text{R"({"a": +1})"}, Text{R"({"a": tru})"}, Text{R"({"a": "\x"})"},
                    Text{R"({"a": "\u12"})"}, Text{R"({"a": "\ud83d"})"}, Text{R"({"a": "\ude83"})"},
                    Text{"{\"a\": \"tab\there\"}"}, Text{"{\"a\": \"\xC3\"}"}, Text{"{\"a\": \"\xC0\xAF\"}"},
                    Text{"{\"a\": \"\xED\xA0\x80\"}"}, Text{"{\"a\": \"\xF4\x90\x80\x80\"}"}, Text{R"({"a": "open)"},
                    Text{R"({"a": [)"}, Text{""}, Text{"   "}, Text{R"({"a": 1}{"b": 2})"},
                    Text{R"({"a": 1, "b": {"c": 2}, "a": [3]})"}, Text{R"([1e999])"}, Text{R"([-1e999])"},
                    Text{R"([1e-400])"}, Text{R"([1e23, 1e-23])"}, Text{R"([12345678901234567, 18446744073709551615])"},
                    Text{R"([18446744073709551616, -9223372036854775808, -9223372036854775809])"},
                    Text{R"([1.2345678901234567, 0.30000000000000004])"}, Text{R"([1E400])"}, Text{R"([-])"},
                    Text{R"([1.5e])"}, Text{R"([0e0, -0.0, 0.0e-0])"}, Text{" [ 1 , 2 ] \n"}));

TEST(JsonOutline, GivesTheMembersOfTheTopObjectAndOfTheSection) {
    const std::string text = R"({"x": 1, "pictures": {"a\u0062": {"rect": [0, 0, 1, 1]}, "c": []}, "y": "z"})";
    const engine::JsonOutline outline = engine::outlineJson(text, "pictures");
    ASSERT_TRUE(outline.wellFormed);
    ASSERT_EQ(outline.members.size(), 3u);
    EXPECT_EQ(outline.members[1].key, "pictures");
    // begin is the first byte of the value and end is one past its last, so the quotes of a text
    // belong to the range. Members keep the order of the text, which makes "y" number 2.
    EXPECT_EQ(text.substr(outline.members[2].begin, outline.members[2].end - outline.members[2].begin), "\"z\"");
    ASSERT_EQ(outline.inner.size(), 2u);
    EXPECT_EQ(outline.inner[0].key, "ab");
    EXPECT_EQ(text.substr(outline.inner[0].begin, outline.inner[0].end - outline.inner[0].begin),
              R"({"rect": [0, 0, 1, 1]})");
    // The outline lists an entry whatever its value is; an array where a picture is expected is
    // left for a later step to judge.
    EXPECT_EQ(text.substr(outline.inner[1].begin, outline.inner[1].end - outline.inner[1].begin), "[]");
}

// The game's own assets: every picture read on first use is the one read at load.
TEST(PictureReading, OnFirstUseGivesThePicturesReadAtLoad) {
    // Each load gets its own list, so a problem found by one way of reading cannot be taken for
    // the other's.
    std::vector<engine::AssetProblem> allProblems, laterProblems;
    const AssetLibrary all = AssetLibrary::load(TRAINRIDE_ASSET_DIR, allProblems);
    const AssetLibrary later = AssetLibrary::load(TRAINRIDE_ASSET_DIR, laterProblems, PictureReading::OnFirstUse);
    EXPECT_TRUE(allProblems.empty());
    EXPECT_TRUE(laterProblems.empty());
    // This has to run before the loop: findPicture adds what it reads to later.pictures(), and by
    // the end both libraries hold the same number.
    EXPECT_LT(later.pictures().size(), all.pictures().size()) << "nothing was set aside";
    EXPECT_EQ(later.templates().size(), all.templates().size());
    EXPECT_EQ(later.scenes().size(), all.scenes().size());
    EXPECT_EQ(later.clips().size(), all.clips().size());
    // The loop goes over the library read at load, because the other one does not yet hold the
    // pictures it set aside.
    for (const auto& [name, picture] : all.pictures()) {
        const engine::PictureDesc* read = later.findPicture(name);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_TRUE(read->sameShapes(picture)) << name;
        EXPECT_EQ(read->file, picture.file) << name;
        // The boxes are compared exactly, without a tolerance: both ways of reading must do the
        // same arithmetic on the same numbers.
        EXPECT_EQ(read->bounds.x, picture.bounds.x) << name;
        EXPECT_EQ(read->bounds.y, picture.bounds.y) << name;
        EXPECT_EQ(read->bounds.w, picture.bounds.w) << name;
        EXPECT_EQ(read->bounds.h, picture.bounds.h) << name;
        // The same address must come back on the second call, so the picture was neither read
        // again nor moved while others were added.
        EXPECT_EQ(later.findPicture(name), read) << "read twice: " << name;
    }
    EXPECT_EQ(later.pictures().size(), all.pictures().size());
}

// Loads from texts in memory and flattens the problems into strings, which gtest can compare and
// print. The list holds what was found during loading; faults met later by findPicture are not in
// it. Pass `out` to keep the library, otherwise it is dropped on return.
std::vector<std::string> problemTexts(const std::map<std::string, std::string>& documents, PictureReading reading,
                                      AssetLibrary* out = nullptr) {
    std::vector<engine::AssetProblem> problems;
    AssetLibrary library = AssetLibrary::fromDocuments(documents, problems, reading);
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.text());
    if (out) *out = std::move(library);
    return texts;
}

// Problems outside the pictures are found at load either way, with the same words.
TEST(PictureReading, ReportsTheSameProblemsOutsideThePictures) {
    // The documents cover a stray comma on a third line, one picture name in two files, "pictures"
    // given twice in one object or given as a list, and a byte order mark before the text, which
    // shifts the offsets of everything after it.
    const std::vector<std::map<std::string, std::string>> cases = {
        {{"a.json", "{\n  \"pictures\": {\"p\": {\"shapes\": [{\"circle\": [0, 0, 1], \"fill\": \"#000000\"}]}},\n  \"templates\": {\"t\": {\"tag\": 1,}}\n}"}},
        {{"a.json", "{\"pictures\": {\"p\": {\"shapes\": [{\"circle\": [0, 0, 1], \"fill\": \"#000000\"}]}}, \"templates\": {\"t\": {\"tag\": \"x\"}}}"}},
        {{"a.json", R"({"pictures": {"p": {"shapes": [{"circle": [0, 0, 1], "fill": "#000000"}]}}})"}, {"b.json", R"({"pictures": {"p": {}}})"}},
        {{"a.json", R"({"pictures": {"p": {"shapes": [{"circle": [0, 0, 1], "fill": "#000000"}]}}, "pictures": {"q": {}}})"}},
        {{"a.json", R"({"pictures": [], "sounds": {}})"}},
        {{"a.json", R"({"pictures": {"p": {"shapes": [{"circle": [0, 0, 1], "fill": "#000000"}]}}})"},
         {"b.json", "\xEF\xBB\xBF{\"pictures\": {\"p\": {\"shapes\": []}}}"}},
        {{"a.json", "\xEF\xBB\xBF{\"pictures\": {\"p\": {\"shapes\": [{\"circle\": [0, 0, 1], \"fill\": \"#000000\"}]}}}"}},
    };
    // Whole lists are compared, so the order and number of problems must agree as well as the
    // words.
    for (const auto& documents : cases)
        EXPECT_EQ(problemTexts(documents, PictureReading::OnFirstUse), problemTexts(documents, PictureReading::AllAtLoad))
            << documents.begin()->second;
}

// A picture that cannot be read is missing when first used; the others, and
// pictures drawn inside them, are there with their boxes.
TEST(PictureReading, AFaultyPictureIsMissingOnFirstUse) {
    AssetLibrary library;
    const auto problems = problemTexts({{"a.json", R"({"pictures": {
        "bad": {"shapes": [{"rect": "wide"}]},
        "outer": {"shapes": [{"picture": "inner", "at": [10, 0], "scale": 2}]},
        "inner": {"shapes": [{"rect": [0, 0, 1, 1], "fill": "#000000"}]},
        "self": {"shapes": [{"picture": "self"}]}}})"}},
                                       PictureReading::OnFirstUse, &library);
    // The message is evaluated when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(library.findPicture("bad"), nullptr);
    EXPECT_EQ(library.findPicture("bad"), nullptr) << "asked again";
    EXPECT_EQ(library.findPicture("nothing"), nullptr);
    const engine::PictureDesc* outer = library.findPicture("outer");
    ASSERT_NE(outer, nullptr);
    // The inner box [0, 0, 1, 1] is doubled to a width of 2 and moved to x = 10. Getting this
    // right needs "inner" to be read along with "outer", although the test has not asked for it.
    EXPECT_EQ(outer->bounds.x, 10);
    EXPECT_EQ(outer->bounds.w, 2);
    // A picture that draws itself must still be returned; following the reference without a stop
    // would never end.
    EXPECT_NE(library.findPicture("self"), nullptr);
}

}  // namespace
