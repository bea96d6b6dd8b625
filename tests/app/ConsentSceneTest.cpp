// The consent scene and the two ad-settings buttons that bring it back.
#include "ads/SET_menu_btn_AdsSet.h"
#include "ads/gdprScript.h"
#include "app/ID_Controller.h"
#include "app/PolicyPages.h"
#include "app/StartupWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using startup_testing::GameDocuments;
using startup_testing::runUntilScene;
using startup_testing::TestWorld;

namespace {

using startup_testing::kAbsent;

bool panelShown(TestWorld& world, const char* name) { return world.named(name).activeSelf(); }

// Starts the consent scene with no stored choice, so that it has to ask. The language is set
// before the boot because the scene picks its panel by it.
std::unique_ptr<TestWorld> consentScene(const std::string& language = "en") {
    auto world = GameDocuments().world();
    world->device.setLanguage(language);
    world->engine->boot("GDPR");
    return world;
}

// The panel a device language must bring up, the one that must stay hidden, and the line the scene
// logs as it decides.
struct LanguageCase {
    const char* language;
    const char* shown;
    const char* hidden;
    const char* logLine;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class ConsentPanelLanguage : public testing::TestWithParam<LanguageCase> {};

// 59 frames are just short of the first second and 61 just past it, which pins the moment the
// panel appears. The 600 frames after that make sure that an unanswered question does not move on
// by itself.
TEST_P(ConsentPanelLanguage, AppearsOnlyAfterOneSecond) {
    const LanguageCase& c = GetParam();
    auto world = consentScene(c.language);
    world->frames(59);
    EXPECT_FALSE(panelShown(*world, c.shown)) << "nothing during the first second";
    EXPECT_FALSE(panelShown(*world, c.hidden));

    world->frames(2);
    EXPECT_TRUE(panelShown(*world, c.shown));
    EXPECT_FALSE(panelShown(*world, c.hidden));
    EXPECT_EQ(world->events.log.back(), c.logLine);
    EXPECT_EQ(world->scene().name(), "GDPR") << "the scene waits for the parent without a time limit";
    world->frames(600);
    EXPECT_EQ(world->scene().name(), "GDPR");
}

// Only Japanese has a panel of its own; Chinese stands here for every other language and gets the
// English one.
INSTANTIATE_TEST_SUITE_P(Consent, ConsentPanelLanguage,
                         testing::Values(LanguageCase{"ja", "ConsentPanel_j", "ConsentPanel_e", "日本語:"},
                                         LanguageCase{"en", "ConsentPanel_e", "ConsentPanel_j", "日本語以外"},
                                         LanguageCase{"zh", "ConsentPanel_e", "ConsentPanel_j", "日本語以外"}));

struct ChoiceCase {
    const char* language;
    const char* panel;
    const char* button;
    int npa;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.panel << " " << c.button; }

class ConsentChoice : public testing::TestWithParam<ChoiceCase> {};

// One tap must do everything at once: store the value, save it, swap the question for the loading
// panel and remove the controller. All of this is checked before another frame runs; only the
// change of scene takes longer.
TEST_P(ConsentChoice, IsStoredSavedAndLeadsToTheTitle) {
    const ChoiceCase& c = GetParam();
    auto world = consentScene(c.language);
    world->frames(61);
    // The boot may have saved already, so the test compares with this count and expects exactly
    // one more.
    const int savesBefore = world->events.saves;

    world->engine->tap(*world->named(c.panel).findChild(c.button));
    EXPECT_EQ(world->preferences.getInt("npa", kAbsent), c.npa);
    EXPECT_EQ(world->events.saves, savesBefore + 1) << "the choice is saved at once";
    EXPECT_FALSE(panelShown(*world, c.panel));
    EXPECT_TRUE(world->named("LoadPanel").activeSelf());
    // The controller is on its way out as soon as a choice is made, so it cannot act on a second
    // one later.
    EXPECT_TRUE(world->named("ConsentController").destroyPending());
    EXPECT_TRUE(runUntilScene(*world, "TitleScene"));
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentChoice,
                         testing::Values(ChoiceCase{"ja", "ConsentPanel_j", "accept_btn", trainride::kNpaPersonalised},
                                         ChoiceCase{"ja", "ConsentPanel_j", "decline_btn",
                                                    trainride::kNpaNonPersonalised},
                                         ChoiceCase{"en", "ConsentPanel_e", "accept_btn", trainride::kNpaPersonalised},
                                         ChoiceCase{"en", "ConsentPanel_e", "decline_btn",
                                                    trainride::kNpaNonPersonalised}));

// With a choice already stored the panel never opens. The scene still waits its second: after 59
// frames nothing has moved, and on the 60th the loading panel is up. The stored value must come
// through unchanged.
TEST(Consent, AStoredChoiceGoesStraightOnAfterOneSecond) {
    for (int stored : {trainride::kNpaPersonalised, trainride::kNpaNonPersonalised}) {
        auto world = GameDocuments().world();
        world->preferences.setInt("npa", stored);
        world->engine->boot("GDPR");
        EXPECT_EQ(world->events.log.back(), "npa " + std::to_string(stored));
        world->frames(59);
        EXPECT_EQ(world->scene().name(), "GDPR");
        world->frames(1);
        EXPECT_TRUE(world->named("LoadPanel").activeSelf()) << "on its way to the title";
        EXPECT_FALSE(panelShown(*world, "ConsentPanel_e"));
        EXPECT_TRUE(runUntilScene(*world, "TitleScene"));
        EXPECT_EQ(world->preferences.getInt("npa", kAbsent), stored);
    }
}

// The forced mode throws the stored choice away at the start, after logging it. The reset is only
// set and not saved, hence the count of 0 saves, and the panel then comes up as if nobody had
// chosen.
TEST(Consent, TheTestModeAsksEveryTimeWithoutSaving) {
    GameDocuments documents;
    // Changes the scene document, so it has to come before the world is built from it.
    documents.set("gdprScript", "ForceTest", true);
    auto world = documents.world();
    world->preferences.setInt("npa", trainride::kNpaNonPersonalised);
    world->engine->boot("GDPR");
    EXPECT_EQ(world->events.log.back(), "npa 1") << "the start log shows the value found";
    EXPECT_EQ(world->preferences.getInt("npa", kAbsent), trainride::kNpaAskAgain);
    EXPECT_EQ(world->events.saves, 0);
    world->frames(61);
    EXPECT_TRUE(panelShown(*world, "ConsentPanel_e"));
}

struct LinkCase {
    const char* language;
    const char* panel;
    const char* button;
    const char* url;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.panel << " " << c.button; }

class ConsentLinks : public testing::TestWithParam<LinkCase> {};

// Reading a policy is not an answer. The tap opens exactly one page in the panel's language, and
// three frames later the same panel still waits in the same scene.
TEST_P(ConsentLinks, OpenTheirPageAndLeaveThePanel) {
    const LinkCase& c = GetParam();
    auto world = consentScene(c.language);
    world->frames(61);
    world->engine->tap(*world->named(c.panel).findChild(c.button));
    EXPECT_EQ(world->links.opened, std::vector<std::string>{c.url});
    world->frames(3);
    EXPECT_TRUE(panelShown(*world, c.panel));
    EXPECT_EQ(world->scene().name(), "GDPR");
}

INSTANTIATE_TEST_SUITE_P(
    Consent, ConsentLinks,
    testing::Values(
        LinkCase{"ja", "ConsentPanel_j", "privacy_link", "https://www.example.com/pp.html"},
        LinkCase{"en", "ConsentPanel_e", "privacy_link", "https://www.example.com/pp_e.html"},
        LinkCase{"ja", "ConsentPanel_j", "ads_policy_link", "https://policies.google.com/technologies/ads?hl=ja"},
        LinkCase{"en", "ConsentPanel_e", "ads_policy_link", "https://policies.google.com/technologies/ads?hl=en"}));

// The two components state these defaults separately. This fails when one is changed without the
// other, which would send parents to different privacy pages from different screens.
TEST(Consent, ItsPrivacyPagesDefaultToTheOnesOfTheLinkSettings) {
    trainride::gdprScript consent;
    trainride::ID_Controller links;
    EXPECT_EQ(consent.PP_j_link, links.PP_j_link);
    EXPECT_EQ(consent.PP_e_link, links.PP_e_link);
}

TEST(Consent, PolicyPagesJoinSiteAndPageWithOneSlash) {
    // No slash, one slash and two slashes at the end of the site must all give the same address.
    for (const char* site : {"https://policies.example.org", "https://policies.example.org/",
                             "https://policies.example.org//"})
        EXPECT_EQ(trainride::adsPolicyPage(site, "technologies/ads", "ja"),
                  "https://policies.example.org/technologies/ads?hl=ja")
            << site;
}

// --- the ad-settings buttons ---

TEST(AdSettings, TheTitleButtonAsksAgainThroughTheConsentScene) {
    auto world = GameDocuments().world();
    world->preferences.setInt("kidou", 1);
    // A choice has been made, so only the reset by the button can make the consent scene ask
    // again.
    world->preferences.setInt("npa", trainride::kNpaPersonalised);
    world->engine->boot("TitleScene");
    world->frames(1);
    const int savesBefore = world->events.saves;

    // Everything up to the next frame is checked in the state the tap itself leaves: the sound has
    // played and the choice is reset, but the title is still there.
    world->engine->tap(world->named("AdsSettingsButton"));
    EXPECT_EQ(world->events.sounds, std::vector<std::string>{"pop@_ScriptFolder"});
    EXPECT_EQ(world->preferences.getInt("npa", kAbsent), trainride::kNpaAskAgain);
    // If the game ends before anything else saves, the earlier choice is still the stored one.
    EXPECT_EQ(world->events.saves, savesBefore) << "the reset waits for the next save";
    EXPECT_FALSE(world->named("LoadPanel").activeSelf()) << "a direct load shows no loading panel";

    world->frames(1);
    EXPECT_EQ(world->scene().name(), "GDPR");
    EXPECT_EQ(world->scene().buildIndex(), trainride::kConsentSceneBuildIndex);
    // Past the first second the panel is up, which shows that the scene took the reset value as no
    // choice.
    world->frames(61);
    EXPECT_TRUE(panelShown(*world, "ConsentPanel_e"));
}

// A quick child taps the ad-settings button and the start button between the
// same two frames. The consent question comes first whichever tap came
// first (the direct load wins), and the second change is no fault.
class TitleTwoTaps : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(TitleTwoTaps, TheConsentSceneComesAndNothingIsReported) {
    auto world = GameDocuments().withRideSceneOrStandIn().world();
    world->preferences.setInt("kidou", 1);
    world->preferences.setInt("npa", trainride::kNpaPersonalised);
    world->engine->boot("TitleScene");
    world->frames(1);

    // The taps follow each other with no frame between them, so both scene changes are pending
    // when the next frame comes.
    for (const std::string& control : GetParam()) world->engine->tap(world->named(control));
    world->frames(3);
    EXPECT_EQ(world->scene().name(), "GDPR");
    EXPECT_EQ(world->preferences.getInt("npa", kAbsent), trainride::kNpaAskAgain);
    world->frames(61);
    EXPECT_TRUE(panelShown(*world, "ConsentPanel_e"));
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

// The last argument names each case after its first tap, for example start_btnFirst. GoogleTest
// allows only letters, digits and underscores there, which both control names keep to.
INSTANTIATE_TEST_SUITE_P(AdSettings, TitleTwoTaps,
                         testing::Values(std::vector<std::string>{"AdsSettingsButton", "start_btn"},
                                         std::vector<std::string>{"start_btn", "AdsSettingsButton"}),
                         [](const auto& info) { return info.param.front() + "First"; });

// Offers what the ride button needs of an ads manager, and nothing else.
class StandInAdsManager final : public engine::Component {
public:
    // The registry makes components by this name, so it must match the type written in the scene
    // text of the cases below.
    static constexpr std::string_view kTypeName = "StandInAdsManager";
    // Logs the same line as the real ads manager does when it hides its banner, so the expected
    // logs hold for both.
    void bind(engine::Binder& b) override { b.operation("Set_bn_hide", [this] { log("バナー消したぜー"); }); }
};

class OtherComponent final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "OtherComponent";
    void bind(engine::Binder& b) override { b.operation("ShowMV", [this] { log("not this one"); }); }
};

// Builds the smallest scene the ride button can work in. The argument is the JSON of one whole
// object with its trailing comma, or empty to leave the object out; the list stays valid both ways
// because the canvas follows it.
std::unique_ptr<TestWorld> rideSettingsScene(const std::string& adMobComponents) {
    GameDocuments documents;
    documents.add("test/ride_settings.json", R"({"scene": {"name": "RideSettingsTest", "index": 71, "objects": [
        {"name": "_ScriptFolder", "components": [{"type": "Audio_Controller", "pop": "pop", "pui": "pui"},
                                                 {"type": "SoundPlayer"}]},)" +
                                                 adMobComponents + R"(
        {"name": "Canvas", "components": [{"type": "Canvas"}]}]}})");
    // Both extra types have to be registered before the boot, when the scene text is turned into
    // components.
    auto registry = startup_testing::gameRegistry();
    registry.add<StandInAdsManager>();
    registry.add<OtherComponent>();
    auto world = documents.world(std::move(registry));
    world->engine->boot("RideSettingsTest");
    // The button comes from the game's own template, so the test covers its real settings and not
    // a copy of them.
    const engine::ObjectDesc* button = world->assets_.findTemplate("AdsSettings");
    world->scene().instantiate(engine::TemplateRef(button), world->named("Canvas"));
    // Gives the new button a frame to start before it is tapped.
    world->frames(1);
    return world;
}

struct RideButtonCase {
    const char* what;
    std::string adMobObject;
    std::vector<std::string> log;
};

void PrintTo(const RideButtonCase& c, std::ostream* os) { *os << c.what; }

class RideAdSettings : public testing::TestWithParam<RideButtonCase> {};

// The whole log is compared, so both the lines and their order count: the banner goes first, then
// the button writes its own line. Whether or not a banner could be hidden, the choice is reset and
// the consent scene follows without a fault.
TEST_P(RideAdSettings, HidesTheBannerIfItCanThenAsksAgain) {
    const RideButtonCase& c = GetParam();
    auto world = rideSettingsScene(c.adMobObject);
    world->preferences.setInt("npa", trainride::kNpaNonPersonalised);

    world->engine->tap(world->named("AdsSettings"));
    EXPECT_EQ(world->events.log, c.log);
    EXPECT_EQ(world->preferences.getInt("npa", kAbsent), trainride::kNpaAskAgain);
    EXPECT_EQ(world->events.sounds, std::vector<std::string>{"pop@_ScriptFolder"});
    world->frames(1);
    EXPECT_EQ(world->scene().name(), "GDPR");
    world->frames(61);
    EXPECT_TRUE(panelShown(*world, "ConsentPanel_e"));
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

// The three cases are an ads manager standing second on its object, no such object at all, and an
// object on which nothing can hide a banner. The last two must end alike, with the button's own
// line alone.
INSTANTIATE_TEST_SUITE_P(
    AdSettings, RideAdSettings,
    testing::Values(
        RideButtonCase{"ThroughTheAdsManager",
                       R"({"name": "AdMobObject", "components": [{"type": "OtherComponent"},
                                                                  {"type": "StandInAdsManager"}]},)",
                       {"バナー消したぜー", "バナーけすぜー"}},
        RideButtonCase{"WithoutAnAdsManager", "", {"バナーけすぜー"}},
        RideButtonCase{"WhenNothingOnItsObjectHidesBanners",
                       R"({"name": "AdMobObject", "components": [{"type": "OtherComponent"}]},)",
                       {"バナーけすぜー"}}),
    [](const testing::TestParamInfo<RideButtonCase>& info) { return info.param.what; });

// Once the ride scene is in the tree the button is tried in it as it is,
// with its ads manager when it has one.
TEST(AdSettings, TheRideButtonWorksInTheRideScene) {
    GameDocuments documents;
    if (!documents.hasScene("MainScene")) GTEST_SKIP() << "the ride scene is not in the tree yet";
    auto world = documents.world();
    world->engine->boot("MainScene");
    world->frames(30);
    engine::GameObject* canvas = world->scene().findByName("Canvas");
    if (!canvas) GTEST_SKIP() << "the ride scene has no canvas yet";
    const engine::ObjectDesc* button = world->assets_.findTemplate("AdsSettings");
    world->scene().instantiate(engine::TemplateRef(button), *canvas);
    world->frames(1);
    // Asks the button itself whether it found an ads manager, since the banner line can be
    // expected only then.
    const bool adsManager =
        world->named("AdsSettings").component<trainride::SET_menu_btn_AdsSet>().GoogleAds_script.component();
    // The ride has logged lines of its own while it ran; only those caused by the tap may be
    // searched.
    world->events.log.clear();

    world->engine->tap(world->named("AdsSettings"));
    const auto& log = world->events.log;
    const auto ownLine = std::find(log.begin(), log.end(), "バナーけすぜー");
    ASSERT_NE(ownLine, log.end());
    if (adsManager) {
        // The search stops at the button's own line, so a banner line that came after it counts as
        // not found.
        EXPECT_NE(std::find(log.begin(), ownLine, "バナー消したぜー"), ownLine) << "the banner goes first";
    }
    EXPECT_EQ(world->preferences.getInt("npa", kAbsent), trainride::kNpaAskAgain);
    EXPECT_TRUE(runUntilScene(*world, "GDPR"));
}

}  // namespace
