// What the ride's scenery assets must hold for the components that use
// them: a set of buttons with every kind and one generator riding on its
// last button, buttons big enough for small fingers with a tap animation,
// one crossing, item and tunnel per background that move and remove
// themselves, rear-track trains, the gauge pictures, the compass labels in a
// corner, and effects that remove themselves where they end.
#include "ride/SceneryWorld.h"

#include "ride/Eki_gage.h"
#include "ride/Fumikiri_BTN.h"
#include "ride/Item_BTN.h"
#include "ride/Ushiro_Densha_Script.h"
#include "ride/mojiCntScript.h"
#include "ride/tunnel_BTN.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace ride_testing;

// Returns a pointer into the description, so it stays good only as long as desc does. A missing
// component gives nullptr, which callers use as a plain presence check; with two components of one
// type the first wins.
const engine::ComponentDesc* sceneryComponentOf(const engine::ObjectDesc& desc, const std::string& type) {
    for (const auto& c : desc.components)
        if (c.type == type) return &c;
    return nullptr;
}

// Follows the Sprite's "picture" field to the picture's own description. Both failures throw with
// the template's name in the message, so callers can use the returned reference without a null
// check.
const engine::PictureDesc& sceneryPictureOf(const RideWorld& r, const engine::ObjectDesc& desc) {
    const engine::ComponentDesc* sprite = sceneryComponentOf(desc, "Sprite");
    if (!sprite) throw engine::MissingObject(desc.name + " has no picture");
    const engine::PictureDesc* picture = r.world->assets_.findPicture(sprite->fields["picture"].get<std::string>());
    if (!picture) throw engine::MissingObject(desc.name + " names a missing picture");
    return *picture;
}

// The set test compares the number of kinds it finds with the size of this array, so a kind added
// here must also be carried by one of the ride's buttons.
const char* const kButtonKinds[] = {"zairaisen_BTN", "shinkansen_BTN", "Linear_BTN", "SL_BTN", "keiteki_BTN",
                                    "BgCange_BTN", "Fumikiri_BTN", "Item_BTN", "tunnel_BTN", "Eki_BTN"};

TEST(SceneryAssets, EverySetHoldsEveryKindOfButtonAndOneGeneratorOnItsLastButton) {
    RideWorld r;
    const auto& buttons = r.ride().btn;
    ASSERT_EQ(buttons.size(), 26u);
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::ObjectDesc& desc = *buttons[i];
        // Counting goes on after the first match, so a template carrying two kinds gives 2 and
        // fails, just as one with none gives 0.
        int found = 0;
        for (const char* kind : kButtonKinds)
            if (sceneryComponentOf(desc, kind)) {
                kinds.insert(kind);
                ++found;
            }
        EXPECT_EQ(found, 1) << desc.name << " is one button";
        // Comparing the two conditions checks both directions: entry 25 must carry the generator
        // and entries 0 to 24 must not.
        EXPECT_EQ(sceneryComponentOf(desc, "BTN_seisei") != nullptr, i == buttons.size() - 1) << desc.name;
    }
    // The set drops repeats, so the 26 buttons come down to at most the 10 kinds listed above.
    EXPECT_EQ(kinds.size(), std::size(kButtonKinds));
}

TEST(SceneryAssets, ButtonsAreBigForSmallFingersAndSquashWhenTapped) {
    RideWorld r;
    for (const engine::TemplateRef& t : r.ride().btn) {
        const engine::ObjectDesc& desc = *t;
        const engine::PictureDesc& picture = sceneryPictureOf(r, desc);
        // The shorter side is what counts: a picture of 300 by 192 at scale 0.5 gives 96 and just
        // passes.
        EXPECT_GE(std::min(picture.bounds.w, picture.bounds.h) * desc.scale.x, 96) << desc.name << " at 720p";
        const engine::ComponentDesc* button = sceneryComponentOf(desc, "Button");
        // These checks on pointers are ASSERTs because the lines after them read through the
        // pointer.
        ASSERT_NE(button, nullptr) << desc.name;
        EXPECT_EQ(button->fields["onClick"], "onClickAct");
        const engine::ComponentDesc* animator = sceneryComponentOf(desc, "Animator");
        ASSERT_NE(animator, nullptr) << desc.name;
        const engine::AnimatorDesc* controller =
            r.world->assets_.findAnimator(animator->fields["controller"].get<std::string>());
        ASSERT_NE(controller, nullptr) << desc.name;
        EXPECT_EQ(controller->parameters.count("tap"), 1u) << desc.name;
        // One state with scale keys is enough; the others may leave the scale alone.
        bool squashes = false;
        for (const auto& state : controller->states) squashes = squashes || !state.scale.keys.empty();
        EXPECT_TRUE(squashes) << desc.name;
        EXPECT_NE(sceneryComponentOf(desc, "SoundPlayer"), nullptr) << desc.name;
    }
}

// The list is read from a live component, so the first template of the kind is instantiated under
// the Canvas. The returned reference points into that component: callers must use it before the
// button leaves the scene, which holds here because they run no frames in between.
template <class Button>
const std::vector<engine::TemplateRef>& perBackground(RideWorld& r) {
    for (const engine::TemplateRef& t : r.ride().btn)
        if (sceneryComponentOf(*t, std::string(Button::kTypeName))) {
            engine::GameObject& made = r.world->scene().instantiate(t, r.world->named("Canvas"));
            return made.component<Button>().bg_kirikae;
        }
    throw engine::MissingObject("no such button");
}

// The ASSERT leaves only this helper and not the calling test, so after a wrong count for one kind
// the next kinds are still checked.
void expectOnePerBackgroundThatGoesByItself(const RideWorld& r, const std::vector<engine::TemplateRef>& templates,
                                            const std::string& mover) {
    ASSERT_EQ(templates.size(), 8u);
    std::set<std::string> pictures;
    for (std::size_t bg = 0; bg < templates.size(); ++bg) {
        const engine::ObjectDesc& desc = *templates[bg];
        // Only the last character of the name is compared, which is enough for the backgrounds 0
        // to 7. It ties the position in the list to the background number, so two swapped entries
        // fail.
        EXPECT_EQ(desc.templateName.substr(desc.templateName.size() - 1), std::to_string(bg)) << desc.templateName;
        EXPECT_NE(sceneryComponentOf(desc, mover), nullptr) << desc.templateName;
        EXPECT_LT(desc.position.x, -11) << desc.templateName << " starts off the left of the widest screens";
        EXPECT_LT(desc.position.z, 30) << desc.templateName << " passes in front of the front layer";
        // Names go into a set so that a picture shared by two backgrounds leaves fewer than 8
        // entries.
        pictures.insert(sceneryPictureOf(r, desc).name);
    }
    EXPECT_EQ(pictures.size(), 8u) << "each background its own";
}

TEST(SceneryAssets, CrossingsItemsAndTunnelsOnePerBackgroundMovingAndRemovingThemselves) {
    RideWorld r;
    // Crossings and items are moved by the same component, while tunnels have their own, which
    // also clears the ride's tunnel_set.
    expectOnePerBackgroundThatGoesByItself(r, perBackground<trainride::Fumikiri_BTN>(r), "itemscript");
    expectOnePerBackgroundThatGoesByItself(r, perBackground<trainride::Item_BTN>(r), "itemscript");
    expectOnePerBackgroundThatGoesByItself(r, perBackground<trainride::tunnel_BTN>(r), "tunnelScript");
}

TEST(SceneryAssets, RearTrackTrainsInTheirFullCountsOnTheRearTrack) {
    RideWorld r;
    auto& rear = r.world->named("UshiroDensha").component<trainride::Ushiro_Densha_Script>();
    // The lists may be longer than the variation counts but not shorter. A negative count would
    // turn into a huge size_t and fail as well.
    ASSERT_GE(rear.zairaisen.size(), std::size_t(rear.zairaisen_variation));
    ASSERT_GE(rear.shinkansen.size(), std::size_t(rear.shinkansen_variation));
    for (const auto* trains : {&rear.zairaisen, &rear.shinkansen})
        for (const engine::TemplateRef& t : *trains) {
            EXPECT_EQ(t.get()->tag, "densha_1") << t.get()->name;
            // The f suffix matters: the comparison is exact, and a double -0.8 would not equal the
            // stored float.
            EXPECT_EQ(t.get()->position.y, -0.8f) << t.get()->name;
            EXPECT_EQ(t.get()->position.z, 36) << t.get()->name;
            EXPECT_NE(sceneryComponentOf(*t, "Animator"), nullptr) << t.get()->name;
        }
}

TEST(SceneryAssets, SixGaugePicturesAndSixteenCompassLabelsInACorner) {
    RideWorld r;
    const auto& gauge = r.world->named("Ekigage_Object").component<trainride::Eki_gage>().Ekigage;
    ASSERT_EQ(gauge.size(), 6u);
    for (const engine::TemplateRef& t : gauge) EXPECT_EQ(t.get()->tag, "ekigage") << t.get()->name;
    const auto& labels = r.world->named("Houi").component<trainride::mojiCntScript>().moji_kirikae;
    ASSERT_EQ(labels.size(), 16u);
    std::set<std::string> pictures;
    for (const engine::TemplateRef& t : labels) {
        EXPECT_EQ(t.get()->tag, "moji") << t.get()->name;
        // The absolute values let a label sit in any of the four corners. Both axes have to be far
        // out, since a large x alone would only mean a side edge.
        EXPECT_GT(std::abs(t.get()->position.x), 540) << t.get()->name;
        EXPECT_GT(std::abs(t.get()->position.y), 280) << t.get()->name;
        pictures.insert(sceneryPictureOf(r, *t).name);
    }
    EXPECT_EQ(pictures.size(), 16u);
}

TEST(SceneryAssets, EffectsCarryTheirTagsAndTheOnesThatEndRemoveThemselves) {
    RideWorld r;
    EXPECT_EQ(r.ride().SakuraObject.get()->tag, "sakura");
    EXPECT_EQ(r.ride().YukiObject.get()->tag, "yuki");
    // The array holds pointers to the ride's references, hence the double dereference below: one
    // for the pointer, one for the template.
    for (const engine::TemplateRef* t : {&r.ride().iruka2, &r.ride().iruka4, &r.ride().jetObject}) {
        const engine::ObjectDesc& desc = **t;
        EXPECT_NE(sceneryComponentOf(desc, "jimetsuScript"), nullptr) << desc.name;
        const engine::AnimatorDesc* controller = r.world->assets_.findAnimator(
            sceneryComponentOf(desc, "Animator")->fields["controller"].get<std::string>());
        ASSERT_NE(controller, nullptr);
        // defaultState is an index into the controller's states. A looping first state would have
        // no end at which the effect could be removed.
        EXPECT_FALSE(controller->states[std::size_t(controller->defaultState)].loop) << desc.name << " plays once";
    }
    EXPECT_NE(sceneryComponentOf(*r.ride().bgchange, "BgCangeScript"), nullptr);
    // A smaller z is nearer to the viewer. The mover has to cover the layers while the tiles
    // behind it are exchanged.
    EXPECT_LT(r.ride().bgchange.get()->position.z, 30) << "the mover passes in front of layer fb01";
}

}  // namespace
