// The ride's settings menu: opening and closing with their sounds, the stored
// ad-consent marker, the links (each once, closing the menu), the ad-settings
// button, the how-to, the notice and the paid-edition panel; and, for
// parents, every link behind the gate.
#include "menu/MenuWorld.h"

#include "app/ID_Controller.h"
#include "menu/SET_menu.h"

#include <gtest/gtest.h>

namespace {

using menu_testing::MenuWorld;

// Pairs a device language with the panel picture expected for it.
struct MenuPanelCase {
    const char* language;
    const char* panel;
};

class MenuPanel : public testing::TestWithParam<MenuPanelCase> {};

// Opening and closing each play one sound on _ScriptFolder, an object outside the panel. The close
// sound and the log line are there right after the tap, while the panel is looked for again one
// frame later, once its removal has taken effect.
TEST_P(MenuPanel, OpensInThePlayersLanguageWithItsSoundAndClosesWithTheOther) {
    MenuWorld m(GetParam().language);
    m.openMenu();
    engine::GameObject* panel = m.find("Set_menu");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(m.pictureOf(*panel), GetParam().panel);
    EXPECT_EQ(panel->parent(), &m.named("Canvas"));
    EXPECT_EQ(m.count("pop@_ScriptFolder"), 1);
    EXPECT_NE(panel->findChild("AdsSettings"), nullptr);
    m.tapInMenu("close_btn");
    EXPECT_EQ(m.count("pui@_ScriptFolder"), 1);
    EXPECT_TRUE(m.logged("ですとろいにゃ～"));
    m.frames(1);
    EXPECT_EQ(m.find("Set_menu"), nullptr);
    EXPECT_TRUE(m.links().empty());
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuPanel,
                         testing::Values(MenuPanelCase{"ja", "menu_pic_panel_j"}, MenuPanelCase{"en", "menu_pic_panel_e"}),
                         [](const auto& info) { return std::string(info.param.language); });

// openMenu steps a frame each time, so the first panel is fully in place when the second tap
// comes. Counting the objects is needed because find would return one panel even if there were
// two.
TEST(Menu, ASecondTapOnTheMenuButtonOpensNoSecondPanel) {
    MenuWorld m;
    m.openMenu();
    m.openMenu();
    int panels = 0;
    for (const auto& o : m.world->scene().objects()) panels += o->tag() == "Set_menu";
    EXPECT_EQ(panels, 1);
}

struct ConsentCase {
    const char* what;
    // INT32_MIN stands for a preference that was not stored at all, which is a different case from
    // a stored 0.
    int npa;  // INT32_MIN: absent
    const char* marker;
};

class ConsentMarker : public testing::TestWithParam<ConsentCase> {};

// Builds the world by hand so that npa is stored, or left out, before the scene boots. The panel
// must carry the expected marker and lack the opposite one, so showing both fails as well.
TEST_P(ConsentMarker, ShowsTheStoredChoice) {
    const ConsentCase& c = GetParam();
    auto world = testing_support::TestWorld::game();
    if (c.npa != INT32_MIN) world->preferences.setInt("npa", c.npa);
    world->device.setLanguage("ja");
    world->engine->boot("MainScene");
    world->frames(1);
    world->engine->tap(world->named("SET_menu_open"));
    engine::GameObject& panel = world->scene().objectWithTag("Set_menu");
    EXPECT_NE(panel.findChild(c.marker), nullptr) << c.what;
    EXPECT_EQ(panel.findChild(std::string(c.marker) == "GDPR_on" ? "GDPR_off" : "GDPR_on"), nullptr);
}

// An absent value counts like 0 and gives GDPR_on; both 1 and -1 give GDPR_off.
INSTANTIATE_TEST_SUITE_P(Menu, ConsentMarker,
                         testing::Values(ConsentCase{"absent", INT32_MIN, "GDPR_on"},
                                         ConsentCase{"personalised", 0, "GDPR_on"},
                                         ConsentCase{"non_personalised", 1, "GDPR_off"},
                                         ConsentCase{"to_be_asked", -1, "GDPR_off"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The tap hides the banner and sets npa from 0 to -1 at once; the consent scene is in place a
// frame later.
TEST(Menu, TheAdSettingsButtonHidesTheBannerAndLoadsTheConsentScene) {
    MenuWorld m;
    m.world->preferences.setInt("npa", 0);
    m.openMenu();
    // Drops the ad events of the boot and the menu opening, so the first entry afterwards comes
    // from the tap.
    m.world->events.ads.clear();
    m.engine().tap(*m.find("Set_menu")->findChild("AdsSettings"));
    ASSERT_FALSE(m.world->events.ads.empty());
    EXPECT_EQ(m.world->events.ads.front().op, "banner_hide");
    EXPECT_TRUE(m.logged("バナーけすぜー"));
    EXPECT_EQ(m.world->preferences.getInt("npa", 0), -1);
    m.frames(1);
    EXPECT_EQ(m.world->scene().name(), "GDPR");
    EXPECT_EQ(m.world->events.scenes.back(), "GDPR");
}

struct MenuLinkCase {
    const char* control;
    const char* language;
    // A pointer to the member that holds the address. The test reads the expected link from the
    // scene's own component, so a changed address needs no change here.
    std::string trainride::ID_Controller::*link;
    int openSounds;  // the shared open sound after the link (besides the menu's own)
    const char* log;
};

class MenuLink : public testing::TestWithParam<MenuLinkCase> {};

// The link must open within the tap, the menu must be gone a frame later, and 60 further frames
// must not open the page again.
TEST_P(MenuLink, OpensItsPageOnceAndClosesTheMenu) {
    const MenuLinkCase& c = GetParam();
    MenuWorld m(c.language);
    m.openMenu();
    const std::string expected = m.named("_ScriptFolder").component<trainride::ID_Controller>().*c.link;
    m.tapInMenu(c.control);
    EXPECT_EQ(m.links(), std::vector<std::string>{expected});
    // The 1 is the sound of opening the menu. The Japanese policy link adds none, so it expects 1
    // in all; the English one adds its own and expects 2.
    EXPECT_EQ(m.count("pop@_ScriptFolder"), 1 + c.openSounds);
    // An empty string means that the row expects no particular log line.
    if (*c.log) {
        EXPECT_TRUE(m.logged(c.log));
    }
    m.frames(1);
    EXPECT_EQ(m.find("Set_menu"), nullptr);
    m.frames(60);
    EXPECT_EQ(m.links().size(), 1u) << "one tap, one opening";
}

// The policy link appears once per language with a different member each time, so the test name
// needs both the control and the language to stay unique.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuLink,
    testing::Values(MenuLinkCase{"pp_link", "ja", &trainride::ID_Controller::PP_j_link, 0, "何した "},
                    MenuLinkCase{"pp_link", "en", &trainride::ID_Controller::PP_e_link, 1, ""},
                    MenuLinkCase{"inquiry_link", "ja", &trainride::ID_Controller::Inquiry_link, 1, ""},
                    MenuLinkCase{"site_link", "en", &trainride::ID_Controller::MOFURA_link, 1, ""}),
    [](const auto& info) { return std::string(info.param.control) + "_" + info.param.language; });

// Replaces the stored address with one the game refuses. The refusal must be recorded as a single
// fault and must not stop the rest of the tap's work: the menu still closes and the train still
// answers its handle.
TEST(Menu, ARefusedLinkLeavesTheGameRunning) {
    MenuWorld m;
    m.named("_ScriptFolder").component<trainride::ID_Controller>().MOFURA_link = "javascript:alert(1)";
    m.openMenu();
    m.tapInMenu("site_link");
    EXPECT_TRUE(m.links().empty());
    ASSERT_EQ(m.world->events.faults.size(), 1u);
    EXPECT_NE(m.world->events.faults.front().find("a link was refused"), std::string::npos);
    m.placeHandle(0.5f);
    m.frames(10);
    EXPECT_NEAR(m.ride().speed_densha, 0.05f, 1e-6) << "the ride goes on";
    EXPECT_EQ(m.find("Set_menu"), nullptr) << "and the menu closed as usual";
}

// Ends with one close leaving no how-to behind. That also proves that the second tap on the menu's
// button, made while the how-to was open, did not stack another one beneath it.
TEST(Menu, TheHowToOpensOnPageOneTurnsAndCloses) {
    MenuWorld m("en");
    // The ride opens a how-to of its own at the start. It has to go first, or the searches by tag
    // below could find that one instead of the menu's.
    m.engine().tap(*m.find("howto")->findChild("howto_close"));  // the one the ride opened
    m.frames(1);
    ASSERT_EQ(m.find("howto"), nullptr);
    m.openMenu();
    m.tapInMenu("howto_btn");
    EXPECT_EQ(m.count("pop@howto_btn"), 1);
    m.frames(1);
    ASSERT_NE(m.find("howto"), nullptr);
    EXPECT_EQ(m.pictureOf(*m.find("howto")), "ride_pic_howto_1_e");
    m.tapInMenu("howto_btn");  // a second tap while it is open
    m.frames(1);
    // A tap on the page itself turns it; the close button is a child of the page and is tapped
    // separately.
    m.engine().tap(*m.find("howto"));
    m.frames(1);
    EXPECT_EQ(m.pictureOf(*m.find("howto")), "ride_pic_howto_2_e");
    m.engine().tap(*m.find("howto")->findChild("howto_close"));
    m.frames(1);
    EXPECT_EQ(m.find("howto"), nullptr) << "one close empties the screen";
}

// The notice is switched on and off rather than created and destroyed, which is why the same
// object serves three rounds. The last check finds it by name while it is hidden.
TEST(Menu, TheNoticeShowsAndHidesAnyNumberOfTimes) {
    MenuWorld m;
    m.openMenu();
    for (int round = 0; round < 3; ++round) {
        m.tapInMenu("notice_btn");
        EXPECT_TRUE(m.named("Chuui").activeInHierarchy());
        m.engine().tap(m.named("Chuui"));
        EXPECT_FALSE(m.named("Chuui").activeSelf());
        m.frames(1);
    }
    EXPECT_TRUE(m.logged("chuuiおされたにゃー"));
    EXPECT_NE(m.world->scene().findByName("Chuui"), nullptr) << "never destroyed";
}

// The panel is shown by moving it along z in steps of 30. Two taps on the show button put it at
// rest + 60, the back button takes it to rest + 30, and the link button opens the store page and
// takes off the last 30, back to rest.
TEST(Menu, ThePaidEditionPanelMovesInAndOut) {
    MenuWorld m;
    engine::GameObject& panel = m.named("sell_btn");
    const float rest = panel.position().z;
    EXPECT_LT(rest, 0) << "out of view at rest";
    // The show button is made here from its template, under the canvas, so that the panel can be
    // tested without opening the special pop-up.
    auto& show = m.world->scene().instantiate(engine::TemplateRef(m.world->assets_.findTemplate("specials_sell_btn_j")), m.named("Canvas"));
    m.engine().tap(show);
    m.engine().tap(show);
    EXPECT_FLOAT_EQ(panel.position().z, rest + 60);
    m.engine().tap(m.named("sell_back"));
    EXPECT_FLOAT_EQ(panel.position().z, rest + 30);
    m.engine().tap(m.named("sell_link"));
    EXPECT_TRUE(m.logged("googleplay"));
    EXPECT_EQ(m.links(),
              std::vector<std::string>{m.named("_ScriptFolder").component<trainride::ID_Controller>().Sell_link});
    EXPECT_FLOAT_EQ(panel.position().z, rest);
}

// ---- for parents: every link behind the gate ----

class EveryLinkBehindTheGate : public testing::TestWithParam<const char*> {};

// Tries a short hold first and then a full one on the same gate: the link must survive the
// broken-off attempt and still open once. The setting is stored after the world has booted, so it
// has to be read no earlier than the opening of the menu.
TEST_P(EveryLinkBehindTheGate, TheLinkWaitsForTheHoldAndThenOpensOnce) {
    MenuWorld m;
    m.world->preferences.setInt("gate_all", 1);
    m.openMenu();
    // Brings the paid-edition panel forward by the same 30 that one tap on its show button gives,
    // so that sell_link can be tapped.
    m.named("sell_btn").translate({0, 0, 30});
    const std::string control = GetParam();
    // sell_link sits outside the settings menu and is looked up in the whole scene; the other
    // controls are children of the menu panel.
    engine::GameObject& tapped =
        control == "sell_link" ? m.named("sell_link") : *m.find("Set_menu")->findChild(control);
    m.engine().tap(tapped);
    m.frames(1);
    EXPECT_TRUE(m.links().empty());
    EXPECT_EQ(m.world->scene().name(), "MainScene");
    ASSERT_NE(m.find("mofura_gate"), nullptr);
    m.engine().press(m.holdButton());
    m.frames(100);
    m.engine().release(m.holdButton());
    // With the 100 frames already held this makes 400, so a count that ignored the release would
    // have passed 240 and opened the link.
    m.frames(300);
    EXPECT_TRUE(m.links().empty()) << "a short hold opens nothing";
    m.engine().press(m.holdButton());
    m.frames(240);
    // The ad-settings button leads to a scene and not to a page, so the scene name is checked in
    // place of the list of links, after one more frame for the change.
    if (control == "AdsSettings") {
        m.frames(1);
        EXPECT_EQ(m.world->scene().name(), "GDPR");
    } else {
        EXPECT_EQ(m.links().size(), 1u);
        m.frames(1);
        if (control != "sell_link") {
            EXPECT_EQ(m.find("Set_menu"), nullptr);
        }
    }
}

// Rows are plain control names, and the test branches on two of them: AdsSettings for its scene
// change and sell_link for its place outside the menu.
INSTANTIATE_TEST_SUITE_P(Parents, EveryLinkBehindTheGate,
                         testing::Values("pp_link", "inquiry_link", "site_link", "AdsSettings", "sell_link"));

// The menu's rate button opens the rating pop-up; with the setting, the
// store page a five-star rating leads to waits for the gate as well.
TEST(Parents, TheRatingFromTheMenuWaitsForTheGateToo) {
    // The five-star tap closes the rating pop-up and puts the gate up in its place, so the page
    // has to be remembered until the hold is complete. The address is checked by one part of it,
    // not in full.
    MenuWorld m;
    m.world->preferences.setInt("gate_all", 1);
    m.openMenu();
    m.tapInMenu("rate_btn");
    m.frames(1);
    ASSERT_NE(m.find("review"), nullptr) << "the rate button opens the rating pop-up";
    m.engine().tap(*m.find("hoshi_05"));
    m.frames(1);
    EXPECT_TRUE(m.links().empty());
    EXPECT_EQ(m.find("review"), nullptr);
    ASSERT_NE(m.find("mofura_gate"), nullptr);
    m.engine().press(m.holdButton());
    m.frames(240);
    ASSERT_EQ(m.links().size(), 1u);
    EXPECT_NE(m.links().front().find("details"), std::string::npos) << m.links().front();
}

// Closing the menu leaves the gate standing, and the hold can still be completed. The link it was
// waiting to open belonged to a menu that is gone, so the finished countdown must open nothing and
// raise no page.
TEST(Parents, ALinkWhoseMenuClosedMeanwhileOpensNothing) {
    MenuWorld m;
    m.world->preferences.setInt("gate_all", 1);
    m.openMenu();
    m.tapInMenu("site_link");
    m.frames(1);
    m.tapInMenu("close_btn");  // the grown-up changed their mind
    m.frames(1);
    m.engine().press(m.holdButton());
    m.frames(240);
    EXPECT_TRUE(m.links().empty());
}

// The counterpart of the gated cases: the setting is stored as 0 rather than left out. The link is
// counted straight after the tap, before a frame has run, and the frame after it must bring no
// gate.
TEST(Parents, WithoutTheSettingTheMenuLinksOpenAtOnce) {
    MenuWorld m;
    m.world->preferences.setInt("gate_all", 0);
    m.openMenu();
    m.tapInMenu("inquiry_link");
    EXPECT_EQ(m.links().size(), 1u);
    m.frames(1);
    EXPECT_EQ(m.find("mofura_gate"), nullptr);
}

}  // namespace
