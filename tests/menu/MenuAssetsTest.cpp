// What the menu's assets must hold for its components, and the parents'
// --gate choice on the command line.
#include "menu/MenuWorld.h"

#include "app/CommandLine.h"
#include "menu/OyanogateScript.h"
#include "menu/OyanogateSettings.h"

#include <gtest/gtest.h>

namespace {

using menu_testing::MenuWorld;

// Throws when the asset is missing, so a renamed template fails the test with its name in the
// message instead of a null dereference. The result is a reference, so keep m alive while using
// it.
const engine::ObjectDesc& templ(MenuWorld& m, const char* name) {
    const engine::ObjectDesc* desc = m.world->assets_.findTemplate(name);
    if (!desc) throw std::runtime_error(std::string("no template ") + name);
    return *desc;
}

// The sizes are asserted first because the loop indexes the digits from 1 to 4, and a vector
// shorter than five would be read past its end. Index 0 is left out of the tag check. The tags
// matter because the gate tests find the digit and the button picture on show by searching for
// them.
TEST(MenuAssets, TheGateHasItsDigitsButtonImagesAndTags) {
    MenuWorld m;
    m.openGate();
    auto& gate = m.holdButton().component<trainride::OyanogateScript>();
    ASSERT_GE(gate.suuji_kirikae.size(), 5u);
    ASSERT_GE(gate.btn_kirikae.size(), 2u);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ((*gate.suuji_kirikae[i]).tag, "countdown") << i;
    for (const auto& image : gate.btn_kirikae) EXPECT_EQ((*image).tag, "oyagate");
    EXPECT_EQ(templ(m, "menu_gate").tag, "mofura_gate");
    EXPECT_NE(m.find("mofura_gate")->findChild("mofura_back"), nullptr) << "the back button is in the panel";
    EXPECT_EQ(m.holdButton().parent(), m.find("mofura_gate")) << "the gate sits inside the panel it leaves behind";
}

// Reads the templates directly, without opening a panel, so a wrong tag shows up here rather than
// as a pop-up that a search by tag cannot find.
TEST(MenuAssets, TheMenuPanelsAndTheHowToCarryTheTagsTheirClosesLookFor) {
    MenuWorld m;
    EXPECT_EQ(templ(m, "menu_panel_j").tag, "Set_menu");
    EXPECT_EQ(templ(m, "menu_panel_e").tag, "Set_menu");
    EXPECT_EQ(templ(m, "ride_howto_1_j").tag, "howto");
    EXPECT_EQ(templ(m, "ride_howto_2_e").tag, "howto");
}

// Positions are in world units measured from the middle of the screen. At the 72 pixels a unit
// that the pointer tests use, a y above 2.5 is more than 180 pixels above the middle.
TEST(MenuAssets, TheMenuButtonStandsInTheTopRightClearOfTheRisingButtons) {
    MenuWorld m;
    const engine::Vec3 p = m.named("SET_menu_open").position();
    EXPECT_GT(p.x, 0) << "the ride buttons rise on the left";
    EXPECT_GT(p.y, 2.5f) << "near the top";
    EXPECT_LT(p.z, 10) << "over the ride buttons";
}

// Each scene boots in a fresh world, so nothing carries over from the first to the second. Both
// references have to be filled in by the scene's own data.
TEST(MenuAssets, BothScenesWithLinksHaveAGateForTheParents) {
    for (const char* sceneName : {"MainScene", "TitleScene"}) {
        auto world = testing_support::TestWorld::game();
        world->engine->boot(sceneName);
        auto& settings = world->named("Oyanogate").component<trainride::OyanogateSettings>();
        EXPECT_TRUE(settings.MOFURA_Gate) << sceneName;
        EXPECT_TRUE(settings.canvas) << sceneName;
    }
}

// Takes two controls of the title scene through the gate in turn: one ends in a link, the other in
// a change of scene. The preferences are stored before the boot, and npa starts at 0 so that the
// final -1 can be told from the starting value.
TEST(TitleMenu, ThePrivacyPolicyAndTheAdSettingsWaitForTheGateWhenTheParentsAsk) {
    auto world = testing_support::TestWorld::game();
    world->preferences.setInt("kidou", 2);
    world->preferences.setInt("npa", 0);
    world->preferences.setInt("gate_all", 1);
    world->engine->boot("TitleScene");
    world->frames(2);
    world->engine->tap(world->named("PrivacyPolicyButton"));
    world->frames(1);
    EXPECT_TRUE(world->events.links.empty());
    engine::GameObject& hold = world->named("oyagate_btn");
    world->engine->press(hold);
    // The full countdown is three digits of 80 frames each, so the link opens by step 240.
    world->frames(240);
    ASSERT_EQ(world->events.links.size(), 1u);
    EXPECT_EQ(world->events.links[0], "https://www.example.com/pp.html");
    world->engine->tap(world->named("mofura_back"));
    world->frames(1);
    world->engine->tap(world->named("AdsSettingsButton"));
    world->frames(1);
    EXPECT_EQ(world->scene().name(), "TitleScene") << "not before the hold";
    // The button is looked up again because the first one went when its gate opened; the reference
    // taken above must not be used here.
    world->engine->press(world->named("oyagate_btn"));
    // One step more than the link needed: 240 for the countdown and one for the new scene to take
    // over.
    world->frames(241);
    EXPECT_EQ(world->scene().name(), "GDPR");
    EXPECT_EQ(world->preferences.getInt("npa", 0), -1);
}

struct GateOption {
    std::vector<std::string> arguments;
    // Three states: true for all, false for default, and no value when the option was not given,
    // so an absent option can be told from an explicit default.
    std::optional<bool> gateAll;
    bool error;
};

// Covers both accepted words, the absent option, an unknown word, a missing word, and the option
// given to the sim command, which is an error although the word itself is valid.
TEST(GateOptionLine, AllOrDefaultAndOnlyForPlaying) {
    for (const GateOption& c : {GateOption{{"--gate", "all"}, true, false},
                                GateOption{{"--gate", "default"}, false, false},
                                GateOption{{}, std::nullopt, false},
                                GateOption{{"--gate", "sometimes"}, std::nullopt, true},
                                GateOption{{"--gate"}, std::nullopt, true},
                                GateOption{{"sim", "x.sim", "--gate", "all"}, true, true}}) {
        const trainride::CommandLine cl = trainride::parseCommandLine(c.arguments);
        EXPECT_EQ(!cl.error.empty(), c.error) << cl.error;
        // After an error the parsed choice is not compared, so the gateAll entries of the failing
        // rows have no effect.
        if (!c.error) {
            EXPECT_EQ(cl.gateAll, c.gateAll);
        }
    }
    EXPECT_NE(trainride::usageText().find("--gate all|default"), std::string::npos);
}

}  // namespace

namespace {

// The policy links of the consent and agreement scenes, for parents who put
// every link behind the gate: the page opens only after the hold.
struct SceneLink {
    const char* scene;
    int kidou;
    const char* control;  // a control in the first panel of the scene's language
    const char* link;
};

class PolicyLinksBehindTheGate : public testing::TestWithParam<SceneLink> {};

// The gate is reached from scenes other than the ride, so the world is built by hand and the
// preferences are stored before the boot. kidou differs by scene: 1 for the consent rows, 0 for
// the agreement row.
TEST_P(PolicyLinksBehindTheGate, WaitForTheHold) {
    const SceneLink& c = GetParam();
    auto world = testing_support::TestWorld::game();
    world->device.setLanguage("ja");
    world->preferences.setInt("kidou", c.kidou);
    world->preferences.setInt("npa", -1);
    world->preferences.setInt("gate_all", 1);
    world->engine->boot(c.scene);
    world->frames(70);  // the consent panel shows after a second
    world->engine->tap(world->named(c.control));
    world->frames(1);
    EXPECT_TRUE(world->events.links.empty());
    world->engine->press(world->named("oyagate_btn"));
    world->frames(240);
    // Comparing the whole list checks the address and also that the hold opened exactly one page.
    EXPECT_EQ(world->events.links, std::vector<std::string>{c.link});
    world->engine->tap(world->named("mofura_back"));
    world->frames(1);
    EXPECT_EQ(world->scene().findWithTag("mofura_gate"), nullptr);
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

// The test name joins scene and control because two rows share the GDPR scene, and the names
// within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(
    Parents, PolicyLinksBehindTheGate,
    testing::Values(SceneLink{"GDPR", 1, "privacy_link", "https://www.example.com/pp.html"},
                    SceneLink{"GDPR", 1, "ads_policy_link", "https://policies.google.com/technologies/ads?hl=ja"},
                    SceneLink{"AgreementScene", 0, "pplink1", "https://policies.google.com/technologies/ads?hl=ja"}),
    [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.control; });

}  // namespace
