// The language decision and the shared pop-up sounds.
#include "app/Audio_Controller.h"
#include "app/GameComponents.h"
#include "app/LocalizationController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using testing_support::TestWorld;

namespace {

// Asks the language component on its own creation, as the ride controller does.
class EarlyAsker final : public engine::Component {
public:
    // Scenes refer to the component by this text: sceneWith() writes "EarlyAsker" as a type, so
    // the two spellings must stay equal.
    static constexpr std::string_view kTypeName = "EarlyAsker";
    // Puts the answer into the same log as the localization's own lines, which lets the test see
    // whether the decision came first.
    void onCreate() override { log(std::string("asked: ") + (trainride::sceneIsJapanese(scene()) ? "ja" : "en")); }
};

// The game's components plus the asker, so a scene built from text can hold both.
engine::ComponentRegistry registry() {
    engine::ComponentRegistry r;
    trainride::registerGameComponents(r);
    r.add<EarlyAsker>();
    return r;
}

// Asker stands before Localization in the object list on purpose: the order of objects must not
// decide whether the language is known in time. The flag is spliced in as a bare JSON true or
// false between the two raw strings.
std::string sceneWith(bool forceEnglish) {
    return std::string(R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": [
        {"name": "Asker", "components": [{"type": "EarlyAsker"}]},
        {"name": "Localization", "components": [{"type": "LocalizationController", "ForceEnglish": )") +
           (forceEnglish ? "true" : "false") + R"(}]},
        {"name": "_ScriptFolder", "components": [{"type": "Audio_Controller", "pop": "pop", "pui": "pui"},
                                                 {"type": "SoundPlayer"}]}]},
        "clips": {"pop": {"voices": [{"wave": "sine", "freq": 800, "duration": 0.1}]},
                  "pui": {"voices": [{"wave": "sine", "freq": 500, "duration": 0.1}]}}})";
}

struct ServicesLanguageCase {
    const char* language;
    bool forceEnglish;
    bool japanese;
    // The localization's lines only; the test appends the asker's line itself.
    std::vector<std::string> log;
};

class Language : public testing::TestWithParam<ServicesLanguageCase> {};

// Compared as whole strings, so the full-width spaces count too.
const std::string kAuto = "******************** ローカリゼーション自動　日本語だ";
const std::string kForeign = "******************** ローカリゼーション自動　外国語だ";
const std::string kForced = "******************** ローカリゼーション　強制的に英語にする";

TEST_P(Language, IsDecidedOnCreationBeforeAnyoneAsks) {
    const ServicesLanguageCase& c = GetParam();
    TestWorld world({{"s.json", sceneWith(c.forceEnglish)}}, registry());
    world.device.setLanguage(c.language);
    world.engine->boot();
    EXPECT_EQ(trainride::sceneIsJapanese(world.scene()), c.japanese);
    std::vector<std::string> expected = c.log;
    // Last in the list, because the decision has to be logged before the asker gets its answer.
    expected.push_back(std::string("asked: ") + (c.japanese ? "ja" : "en"));
    EXPECT_EQ(world.events.log, expected);
}

// ForceEnglish adds its line after the automatic one and does not replace it: "Japanese" with the
// flag logs kAuto, then kForced, and the answer is "en".
INSTANTIATE_TEST_SUITE_P(SharedServices, Language,
                         testing::Values(ServicesLanguageCase{"ja", false, true, {kAuto}},
                                         ServicesLanguageCase{"ja_JP.UTF-8", false, true, {kAuto}},
                                         ServicesLanguageCase{"Japanese", true, false, {kAuto, kForced}},
                                         ServicesLanguageCase{"en", false, false, {kForeign}},
                                         ServicesLanguageCase{"zh", false, false, {kForeign}},
                                         ServicesLanguageCase{"ko", true, false, {kForeign, kForced}}));

// No frame runs between the calls. The second open must add its own "pop" and not be swallowed by
// the first.
TEST(SharedServices, TwoQuickPopUpOpensOverlap) {
    TestWorld world({{"s.json", sceneWith(false)}}, registry());
    world.engine->boot();
    auto& audio = world.named("_ScriptFolder").component<trainride::Audio_Controller>();
    audio.popup_open_se();
    audio.popup_open_se();
    audio.popup_close_se();
    EXPECT_EQ(world.events.sounds,
              (std::vector<std::string>{"pop@_ScriptFolder", "pop@_ScriptFolder", "pui@_ScriptFolder"}));
}

}  // namespace
