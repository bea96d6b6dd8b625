// What the game's assets must hold for the review components: the objects
// the pop-up's pieces find in every scene that can show it, one scene that
// runs the schedule, pieces tagged as their fields say with the handlers of
// their places, controls big enough for small fingers, and a star button
// that stands clear of the ride's other controls at the top of the screen.
#include "platform/Assets.h"
#include "platform/AssetCheck.h"
#include "platform/ComponentRegistry.h"
#include "app/GameComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace {

// Checks the shipped asset files as data: nothing here starts an engine. GameAssets loads the
// library and registers the game's components, and game() hands the tests one shared, read-only
// copy. From there a test finds a template or a scene object, picks out a component by its type
// name, and compares that component's fields, tags or picture bounds with what the review code
// expects. Template names are mostly read from the fields of the managers in MainScene, so the
// tests follow the same links between assets as those fields give.
struct GameAssets {
    GameAssets() {
        library = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
        trainride::registerGameComponents(registry);
    }
    std::vector<engine::AssetProblem> problems;
    engine::AssetLibrary library;
    engine::ComponentRegistry registry;

    // Takes the JSON value of a component field, so a field can be passed straight in. An unknown
    // name throws with the name in the message, so callers get a reference and need no null check.
    const engine::ObjectDesc& templ(const nlohmann::json& name) const {
        const engine::ObjectDesc* t = library.findTemplate(name.get<std::string>());
        if (!t) throw std::runtime_error("no template " + name.dump());
        return *t;
    }
    const engine::PictureDesc& picture(const engine::ObjectDesc& desc) const {
        const engine::ComponentDesc* sprite = component(desc, "Sprite");
        if (!sprite) throw std::runtime_error(desc.name + " has no picture");
        return *library.findPicture(sprite->fields["picture"].get<std::string>());
    }
    // Gives the first component of the type on this object alone, not on its children, or null if
    // there is none. The pointer leads into desc, so desc must outlive it.
    static const engine::ComponentDesc* component(const engine::ObjectDesc& desc, const std::string& type) {
        for (const auto& c : desc.components)
            if (c.type == type) return &c;
        return nullptr;
    }
};

// The static is built on the first call and reused, so the assets are loaded once per process. It
// is const because the tests share it: no test may leave a change behind for the next.
const GameAssets& game() {
    static const GameAssets assets;
    return assets;
}

// Walks depth first, giving f a parent before its children. The walk can't be stopped early, so a
// search has to ignore what comes after its first match.
void eachObject(const std::vector<engine::ObjectDesc>& objects, const std::function<void(const engine::ObjectDesc&)>& f) {
    for (const auto& o : objects) {
        f(o);
        eachObject(o.children, f);
    }
}

const engine::ObjectDesc* objectNamed(const engine::SceneDesc& scene, const std::string& name) {
    const engine::ObjectDesc* found = nullptr;
    eachObject(scene.objects, [&](const engine::ObjectDesc& o) {
        // Without the !found test a later object of the same name would replace the first one in
        // walk order.
        if (!found && o.name == name) found = &o;
    });
    return found;
}

TEST(ReviewAssets, CheckAssetsFindsNothingWrong) {
    const GameAssets& g = game();
    // The message after << is evaluated only when the check fails, so problems[0] is never read
    // from an empty list.
    ASSERT_TRUE(g.problems.empty()) << g.problems[0].text();
    auto found = engine::checkAssets(g.library, g.registry);
    EXPECT_TRUE(found.empty()) << found[0].text();
}

TEST(ReviewAssets, ScenesThatShowThePopUpHoldWhatItsPiecesFind) {
    const GameAssets& g = game();
    int schedules = 0;
    for (const auto& [name, scene] : g.library.scenes()) {
        // Any one of the three components, at any depth, makes the scene one that can show the
        // pop-up. Only the controller adds to schedules, which runs on across all the scenes.
        bool shows = false;
        eachObject(scene.objects, [&](const engine::ObjectDesc& o) {
            for (const char* type : {"StoreReviewManager_controller", "StoreReviewManager_title", "StoreReviewManager_set"})
                shows = shows || GameAssets::component(o, type);
            if (GameAssets::component(o, "StoreReviewManager_controller")) schedules++;
        });
        if (!shows) continue;
        const engine::ObjectDesc* manager = objectNamed(scene, "StoreReviewManager");
        // ASSERT, since the pointer is followed on the next line. The component checks use EXPECT,
        // so one run names all that are missing.
        ASSERT_NE(manager, nullptr) << name;
        EXPECT_NE(GameAssets::component(*manager, "StoreReviewManager"), nullptr) << name;
        ASSERT_NE(objectNamed(scene, "Canvas"), nullptr) << name;
        ASSERT_NE(objectNamed(scene, "Localization"), nullptr) << name;
        const engine::ObjectDesc* folder = objectNamed(scene, "_ScriptFolder");
        ASSERT_NE(folder, nullptr) << name;
        for (const char* type : {"ID_Controller", "Audio_Controller", "SoundPlayer"})
            EXPECT_NE(GameAssets::component(*folder, type), nullptr) << name << " " << type;
    }
    // One scene counts its starts, so that each launch is counted once.
    EXPECT_EQ(schedules, 1);
    const engine::SceneDesc* title = g.library.findScene("TitleScene");
    ASSERT_NE(title, nullptr);
    // The title's sounds are played from the language object, not from _ScriptFolder as in the
    // ride, so it needs its own Audio_Controller.
    const engine::ObjectDesc* language = objectNamed(*title, "Localization");
    EXPECT_NE(GameAssets::component(*language, "Audio_Controller"), nullptr) << "the title's review sounds";
}

TEST(ReviewAssets, PiecesCarryTheTagsAndHandlersOfTheirPlaces) {
    const GameAssets& g = game();
    const engine::ObjectDesc& manager = *objectNamed(*g.library.findScene("MainScene"), "StoreReviewManager");
    const nlohmann::json& schedule = GameAssets::component(manager, "StoreReviewManager_controller")->fields;
    // The rate buttons are named in the fields of StoreReviewManager, while the panels, the star
    // button and the first row of stars are named in those of the controller beside it.
    const nlohmann::json& rates = GameAssets::component(manager, "StoreReviewManager")->fields;

    for (const char* panel : {"review_j", "review_e"}) {
        const engine::ObjectDesc& p = g.templ(schedule[panel]);
        EXPECT_EQ(p.tag, "review");
        // A child counts only if it has both the script and a Button, as the script alone would
        // get no tap. A control that is missing reads as 0 from the map and fails the check for
        // exactly one.
        std::map<std::string, int> controls;
        for (const auto& child : p.children)
            for (const char* type : {"tap_close2_Script", "hyouka_sumi_Script"})
                if (GameAssets::component(child, type) && GameAssets::component(child, "Button")) controls[type]++;
        EXPECT_EQ(controls["tap_close2_Script"], 1) << panel;
        EXPECT_EQ(controls["hyouka_sumi_Script"], 1) << panel;
    }
    for (const char* rate : {"RATE_btn_j", "RATE_btn_e"}) {
        const engine::ObjectDesc& r = g.templ(rates[rate]);
        EXPECT_EQ(r.tag, "RATE_btn");
        EXPECT_NE(GameAssets::component(r, "hyouka_Script"), nullptr);
    }
    EXPECT_EQ(g.templ(schedule["star_btn"]).tag, "star_btn");
    EXPECT_NE(GameAssets::component(g.templ(schedule["star_btn"]), "Star_btn_Script"), nullptr);

    // Every star names all ten stars, each tagged as its field and tapped
    // through the handler of its place.
    const nlohmann::json& stars = GameAssets::component(g.templ(schedule["hoshi_01"]), "hoshi_Script")->fields;
    for (int k = 1; k <= 5; ++k) {
        // For k = 3 the two fields are hoshi_3, the filled star, and hoshi_03, the empty one.
        for (const std::string& field : {"hoshi_" + std::to_string(k), "hoshi_0" + std::to_string(k)}) {
            const engine::ObjectDesc& star = g.templ(stars[field]);
            EXPECT_EQ(star.tag, field);
            // substr(6) drops "hoshi_": hoshi_03 must call onClickAct03, and hoshi_3 must call
            // onClickAct3.
            EXPECT_EQ(GameAssets::component(star, "Button")->fields["onClick"], "onClickAct" + field.substr(6));
            // Whichever star stands in a place must offer the same ten templates, so the whole
            // field sets are compared.
            EXPECT_EQ(GameAssets::component(star, "hoshi_Script")->fields, stars) << field;
        }
        // The row that the schedule names must be made of the same empty stars that the stars
        // themselves name.
        EXPECT_EQ(schedule["hoshi_0" + std::to_string(k)], stars["hoshi_0" + std::to_string(k)]);
    }
}

TEST(ReviewAssets, ControlsAreBigForSmallFingersAndThePanelLiesUnderThePieces) {
    const GameAssets& g = game();
    const engine::ObjectDesc& panel = *g.library.findTemplate("review_panel_j");
    std::vector<const engine::ObjectDesc*> controls;
    for (const char* name : {"review_hoshi_01", "review_hoshi_1", "review_rate_btn_j", "review_rate_btn_e",
                             "review_star_btn", "review_title_rate_btn_j", "review_menu_rate_btn_j"})
        controls.push_back(g.library.findTemplate(name));
    for (const auto& child : panel.children) controls.push_back(&child);
    for (const auto* c : controls) {
        // findTemplate gives null for an unknown name, so this must come before the pointer is
        // followed.
        ASSERT_NE(c, nullptr);
        const engine::Rect b = g.picture(*c).bounds;
        // The shorter side decides: a picture of 300 by 90 fails with 90.
        EXPECT_GE(std::min(b.w, b.h), 96) << c->name;
        // rfind(text, 0) == 0 is a test for a prefix. The title and menu rate buttons, the star
        // button and the panel's own children are not meant to match, as they are not laid over
        // this panel from outside.
        const bool ridePiece = c->tag.rfind("hoshi", 0) == 0 || c->templateName.rfind("review_rate_btn", 0) == 0;
        if (ridePiece) {
            // A smaller z lies nearer the player.
            EXPECT_LT(c->position.z, panel.position.z) << c->name << " lies over the panel";
        }
    }
    // The panel covers the screen and takes its taps while it is open.
    const engine::Rect cover = g.picture(panel).bounds;
    // The origin is the middle of the screen, so 1280 units of width run from -640 to 640.
    EXPECT_LE(cover.x, -640);
    EXPECT_GE(cover.x + cover.w, 640);
    EXPECT_NE(GameAssets::component(panel, "Button"), nullptr);
}

TEST(ReviewAssets, StarButtonStandsOnTheScreenClearOfTheRidesOtherControls) {
    const GameAssets& g = game();
    const engine::ObjectDesc& star = *g.library.findTemplate("review_star_btn");
    const engine::Rect s = g.picture(star).bounds;
    // Picture bounds are relative to the object, so its position is added to get a place on the
    // screen.
    const engine::Rect at{star.position.x + s.x, star.position.y + s.y, s.w, s.h};
    EXPECT_GE(at.x, -640);
    EXPECT_LE(at.x + at.w, 640);
    EXPECT_GE(at.y, -360);
    EXPECT_LE(at.y + at.h, 360);
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    auto overlaps = [&](const engine::Rect& o) {
        return at.x < o.x + o.w && o.x < at.x + at.w && at.y < o.y + o.h && o.y < at.y + at.h;
    };
    // The rising buttons' two columns.
    EXPECT_FALSE(overlaps({-500, -360, 250, 720}));
    // The controls and gauges that stand at the top of the ride.
    for (const char* name : {"hearts_panel_0", "hearts_sp_btn_j", "specials_sell_btn_j", "ride_ekigage_0",
                             "ride_moji_00"}) {
        const engine::ObjectDesc* other = g.library.findTemplate(name);
        if (!other) continue;  // not in this tree
        const engine::Rect b = g.picture(*other).bounds;
        // Scale works about the object's own origin, so it multiplies the bounds before the
        // position is added: position 100, bounds x -50 and scale 2 give a left edge of 0.
        const engine::Rect o{other->position.x + b.x * other->scale.x, other->position.y + b.y * other->scale.y,
                             b.w * other->scale.x, b.h * other->scale.y};
        EXPECT_FALSE(overlaps(o)) << name;
    }
    // These two stand in the scene itself and are not looked up as templates.
    for (const char* name : {"Heart_plus_Btn", "speed_Gage"}) {
        const engine::ObjectDesc& other = *objectNamed(*g.library.findScene("MainScene"), name);
        const engine::Rect b = g.picture(other).bounds;
        EXPECT_FALSE(overlaps({other.position.x + b.x * other.scale.x, other.position.y + b.y * other.scale.y,
                               b.w * other.scale.x, b.h * other.scale.y}))
            << name;
    }
}

}  // namespace
