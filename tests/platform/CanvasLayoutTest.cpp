// The canvas's layout: the reference window keeps its figures at 1280 x 720,
// fits any other window by its shorter side, anchored children keep their
// distance to their edge or corner, a backdrop that fills covers the canvas,
// a new screen size lays it out again, and an object's on-screen rectangle
// follows all of it.
#include "support/TestWorld.h"

#include "platform/Canvas.h"
#include "platform/FieldBinding.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::ScreenSize;
using testing_support::TestWorld;

// Pictures are drawn around their object's origin, so the box reaches 50 to each side and 25 up
// and down. On a canvas of 1280 x 720 the right edge is at 640 and the top at 360. TopRight
// therefore ends at 610 and 335, leaving gaps of 30 and 25, and Left starts at -610, 30 from its
// edge. The tests below build their expected figures from these gaps.
const char* kScene = R"({"game": {"startScene": "L"},
  "pictures": {"box": {"shapes": [{"rect": [-50, -25, 100, 50], "fill": "#FFFFFF"}]},
               "sky": {"shapes": [{"rect": [-640, -360, 1280, 720], "fill": "#87CEEB"}]}},
  "scene": {"name": "L", "index": 0, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Middle", "position": [100, 50, 0], "components": [{"type": "Sprite", "picture": "box"}]},
      {"name": "TopRight", "anchor": "top-right", "position": [560, 310, 0], "components": [{"type": "Sprite", "picture": "box"}]},
      {"name": "Left", "anchor": "left", "position": [-560, 0, 0], "components": [{"type": "Sprite", "picture": "box"}]},
      {"name": "Sky", "anchor": "fill", "position": [0, 0, 5], "components": [{"type": "Sprite", "picture": "sky"}]}
    ]}
  ]}})";

// Builds a separate world for each call, so changes made by one case cannot reach the next. The
// screen size is part of the settings before the scene starts; setScreen is the way to change it
// afterwards.
std::unique_ptr<TestWorld> worldAt(ScreenSize screen) {
    engine::EngineSettings settings;
    settings.screen = screen;
    auto world = std::make_unique<TestWorld>(std::map<std::string, std::string>{{"l.json", kScene}},
                                             engine::ComponentRegistry{}, settings);
    world->engine->boot("");
    return world;
}

// The result is dereferenced without a check, so the named object must have an on-screen
// rectangle. The four children of the canvas do, through their sprites.
engine::Rect rectOf(TestWorld& world, const char* name) {
    return *engine::screenRectOf(world.named(name), world.engine->screen());
}

// The rectangle is in pixels with y counted upwards from the bottom, so x and y are its lower left
// corner. Float arithmetic makes an exact match too strict, and a hundredth of a pixel is allowed.
void expectRect(const engine::Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.w, w, 0.01f) << what;
    EXPECT_NEAR(r.h, h, 0.01f) << what;
}

TEST(CanvasLayout, TheReferenceWindowKeepsEveryFigure) {
    auto world = worldAt({1280, 720});
    ASSERT_TRUE(world->problems.empty());
    // One reference unit is one pixel here and the canvas centre is at 640, 360, so Middle's
    // corner comes to 690, 385.
    expectRect(rectOf(*world, "Middle"), 640 + 100 - 50, 360 + 50 - 25, 100, 50, "centred");
    expectRect(rectOf(*world, "TopRight"), 640 + 560 - 50, 360 + 310 - 25, 100, 50, "top-right");
    expectRect(rectOf(*world, "Left"), 640 - 560 - 50, 360 - 25, 100, 50, "left");
    expectRect(rectOf(*world, "Sky"), 0, 0, 1280, 720, "the backdrop");
}

TEST(CanvasLayout, OtherShapesFitByTheShorterSideAndAnchorsKeepTheirEdges) {
    // 4:3: 0.625 pixels to the reference pixel, the canvas 1280 x 960.
    auto narrow = worldAt({800, 600});
    // 800 / 1280 is 0.625 and 600 / 720 is about 0.833. The smaller ratio is taken so that the
    // whole reference area fits, and 600 / 0.625 gives the canvas height of 960.
    const float s = 0.625f;
    expectRect(rectOf(*narrow, "Middle"), 400 + (100 - 50) * s, 300 + (50 - 25) * s, 100 * s, 50 * s, "4:3 middle");
    const engine::Rect corner = rectOf(*narrow, "TopRight");
    // The gap of 30 reference units becomes 18.75 pixels, and the one of 25 below becomes 15.625.
    // Measuring from the window's edge, not from the centre, is what shows that the anchor holds.
    EXPECT_NEAR(800 - (corner.x + corner.w), (640 - 560 - 50) * s, 0.01f) << "as far from the right edge";
    EXPECT_NEAR(600 - (corner.y + corner.h), (360 - 310 - 25) * s, 0.01f) << "as far from the top";
    const engine::Rect sky = rectOf(*narrow, "Sky");
    // At the plain scale the backdrop would be 800 x 450 and leave bars above and below. The
    // checks are inequalities because a backdrop that covers may also hang over the edges.
    EXPECT_LE(sky.x, 0);
    EXPECT_LE(sky.y, 0);
    EXPECT_GE(sky.x + sky.w, 800);
    EXPECT_GE(sky.y + sky.h, 600) << "the backdrop covers the taller canvas";

    // 21:9: 1.5 pixels to the reference pixel, the canvas 1560 wide.
    auto wide = worldAt({2340, 1080});
    const engine::Rect left = rectOf(*wide, "Left");
    // 30 reference units at 1.5 pixels each, so 45 pixels. Without the anchor the box would stay
    // near the middle of the wider canvas.
    EXPECT_NEAR(left.x, (640 - 560 - 50) * 1.5f, 0.01f) << "as far from the left edge";
    EXPECT_NEAR(left.y + left.h / 2, 540, 0.01f) << "in the middle of the height";
}

TEST(CanvasLayout, ANewScreenLaysTheCanvasOutAgainAndPlacingKeepsTheAnchor) {
    auto world = worldAt({1280, 720});
    engine::GameObject& corner = world->named("TopRight");
    // Changes the window of a world that is already running, so the figures below must come from a
    // second layout.
    world->engine->setScreen({800, 600});
    const engine::Rect after = rectOf(*world, "TopRight");
    EXPECT_NEAR(800 - (after.x + after.w), 30 * 0.625f, 0.01f);
    // A world position set is the one read back; the local one stays the reference figure.
    const engine::Vec3 at = corner.position();
    corner.setPosition({at.x - 1, at.y, at.z});
    EXPECT_NEAR(corner.position().x, at.x - 1, 1e-4f);
    // The canvas is now 960 high, so its top edge lies 120 units further from the centre than in
    // the reference. That distance belongs to the layout and must not leak into the local
    // position, which would then read 430 in place of 310.
    EXPECT_NEAR(corner.localPosition().y, 310, 1e-3f);
}

TEST(CanvasLayout, MovingAChildAnswersThePositionItReadsBack) {
    // Centred, anchored and filling children on a canvas that is not at its
    // reference scale: the answer must be the position read afterwards, to the bit.
    auto world = worldAt({2340, 1080});
    for (const char* name : {"Middle", "TopRight", "Left", "Sky", "Canvas"}) {
        engine::GameObject& object = world->named(name);
        // One step moves along y alone and the other along all three axes. The object is not put
        // back in between, so the second step starts from the place the first one left.
        for (const engine::Vec3 delta : {engine::Vec3{0, 0.013f, 0}, engine::Vec3{-0.7f, 0.2f, 1}}) {
            const engine::Vec3 answered = object.translateAndLocate(delta);
            EXPECT_EQ(answered, object.position()) << name;
        }
    }
}

// Comparing bits is stricter than comparing floats, since 0 and -0 are equal as floats but differ
// here. The cast compiles only while Vec3 is exactly three 32-bit values that can be copied as
// plain bytes.
std::array<std::uint32_t, 3> bitsOfAxes(engine::Vec3 v) { return std::bit_cast<std::array<std::uint32_t, 3>>(v); }

TEST(CanvasLayout, MovingAChildTakesTheStepsOfOneAxisAtATime) {
    // The move worked out axis by axis with the plain helpers: the kept local
    // and world positions must be these to the bit, on a canvas at other
    // scales, one of them flattening an axis.
    struct Case {
        const char* what;
        engine::Vec3 canvasScale;
    };
    // A scale of all zeros marks the row that keeps the scale the layout chose.
    const Case cases[] = {{"as laid out", {0, 0, 0}},
                          {"scaled", {0.0173f, 0.0291f, 1.5f}},
                          {"flat in y", {0.02f, 0, 1}},
                          {"mirrored", {-0.03f, 0.011f, -1}}};
    for (const Case& c : cases) {
        auto world = worldAt({2340, 1080});
        engine::GameObject& canvas = world->named("Canvas");
        // Moves the canvas off the origin, so the parent's position takes a real part in the
        // rounding below.
        canvas.setLocalPosition({0.31f, -1.7f, 2});
        // Only x is tested, so a row that wants its scale applied must give x a value other than
        // zero. "Flat in y" does, and its zero in y is applied.
        if (c.canvasScale.x != 0) canvas.setLocalScale(c.canvasScale);
        for (const char* name : {"Middle", "TopRight", "Left", "Sky", "Canvas"}) {
            engine::GameObject& object = world->named(name);
            // The empty step is included because going to world figures and back can round the
            // local position even when nothing is added.
            for (const engine::Vec3 delta : {engine::Vec3{0, 0.013f, 0}, engine::Vec3{-0.7f, 0.2f, 1}, engine::Vec3{}}) {
                const engine::Vec3 local = object.localPosition();
                // For an object without a parent, local and world are the same, so both start as
                // the plain sum. The expectation is worked out before the move, as it needs the
                // old local position.
                engine::Vec3 wantLocal = local + delta, wantWorld = wantLocal;
                if (const engine::GameObject* parent = object.parent()) {
                    const engine::Vec3 pp = parent->position(), ps = parent->worldScale();
                    // The parent's position is added and then taken away again on purpose: in
                    // floats pp + a - pp need not equal a, so shortening this would change the
                    // last bits. The layout's shift is left out, as it would come in and go out
                    // again.
                    wantLocal = engine::unscaled(pp + engine::scaled(local, ps) + delta - pp, ps);
                    // The shift is in the parent's units, so it is added to the local position
                    // before scaling.
                    wantWorld = pp + engine::scaled(wantLocal + object.layoutShift(), ps);
                }
                const engine::Vec3 answered = object.translateAndLocate(delta);
                EXPECT_EQ(bitsOfAxes(object.localPosition()), bitsOfAxes(wantLocal)) << c.what << ": " << name;
                EXPECT_EQ(bitsOfAxes(answered), bitsOfAxes(wantWorld)) << c.what << ": " << name;
            }
        }
    }
}

// Where an object is, worked out afresh from every local figure up to the
// root in the order the engine takes: the kept positions must equal it.
engine::Vec3 freshScale(const engine::GameObject& o) {
    // Reads only local figures and what the layout added, and not worldScale, so a kept value that
    // has gone stale cannot hide in the expectation.
    const engine::Vec3 s = o.localScale();
    if (!o.parent()) return s;
    // Growth widens x and y alike and leaves depth alone. A root returned above, so growth counts
    // only for an object with a parent.
    const float growth = o.layoutGrowth();
    return engine::scaled({s.x * growth, s.y * growth, s.z}, freshScale(*o.parent()));
}
// Climbs to the root first and then adds each level on the way down, scaled by that level's
// parent. The order of the operations matters, because the results are compared exactly.
engine::Vec3 freshPosition(const engine::GameObject& o) {
    if (!o.parent()) return o.localPosition();
    return freshPosition(*o.parent()) + engine::scaled(o.localPosition() + o.layoutShift(), freshScale(*o.parent()));
}

TEST(CanvasLayout, AKeptPositionFollowsEveryChangeAboveIt) {
    struct Change {
        const char* what;
        void (*apply)(TestWorld&);
    };
    // The lambdas capture nothing, which is what lets them be stored as plain function pointers;
    // whatever a change needs must come through the world it is given.
    const Change changes[] = {
        {"the canvas moved", [](TestWorld& w) { w.named("Canvas").setLocalPosition({1.5f, -2, 0}); }},
        {"the canvas scaled", [](TestWorld& w) { w.named("Canvas").setLocalScale({0.02f, 0.03f, 1}); }},
        {"a new screen", [](TestWorld& w) { w.engine->setScreen({800, 600}); }},
        {"a reference size written", [](TestWorld& w) {
             // The window stays 2340 x 1080, so with a reference of 1000 x 900 the ratios are 2.34
             // and 1.2, and the height still decides. Writing through bind takes the route of a
             // field read from an asset.
             const nlohmann::json fields{{"referenceWidth", 1000}, {"referenceHeight", 900}};
             engine::AssetFieldReader reader(fields, w.engine->assets(), nullptr);
             w.named("Canvas").component<engine::Canvas>().bind(reader);
         }},
        {"a parent moved", [](TestWorld& w) { w.named("Left").translate({0.25f, 0.5f, 0}); }},
        {"a parent's anchor", [](TestWorld& w) { w.named("Left").setAnchor(w.named("TopRight").anchor()); }},
        {"a parent placed", [](TestWorld& w) { w.named("Left").setPosition({-3, 1, 0}); }},
        {"a new parent", [](TestWorld& w) { w.named("Middle").setParent(&w.named("TopRight"), false); }},
        {"a new parent, keeping the place", [](TestWorld& w) { w.named("Middle").setParent(&w.named("Sky"), true); }},
        {"taken off the canvas", [](TestWorld& w) { w.named("Middle").setParent(nullptr, true); }},
    };
    for (const Change& change : changes) {
        auto world = worldAt({2340, 1080});
        // Middle goes under Left, so a change to Left or above reaches a grandchild.
        world->named("Middle").setParent(&world->named("Left"), false);
        // Reading the positions makes the objects work them out before the change. Without this
        // there would be no earlier value to go stale, and the test could pass without proving
        // anything.
        for (const char* name : {"Canvas", "Middle", "TopRight", "Left", "Sky"}) world->named(name).position();
        change.apply(*world);
        for (const char* name : {"Canvas", "Middle", "TopRight", "Left", "Sky"}) {
            const engine::GameObject& o = world->named(name);
            // The comparison is exact, so a kept value must come from the same steps as a fresh
            // one and not merely lie close to it.
            EXPECT_EQ(o.position(), freshPosition(o)) << change.what << ": " << name;
            EXPECT_EQ(o.worldScale(), freshScale(o)) << change.what << ": " << name;
        }
        // A move after the change lands where the fresh figures put it, the
        // layout's shift included; the ones moved last first, so a parent's
        // move reaches a child whose placement was known.
        for (const char* name : {"Middle", "Sky", "TopRight", "Left", "Canvas"}) {
            engine::GameObject& o = world->named(name);
            const engine::Vec3 answered = o.translateAndLocate({0.125f, -0.0625f, 0});
            EXPECT_EQ(answered, freshPosition(o)) << change.what << ", then moved: " << name;
            // All five are looked at after each move, so an object that should have followed is
            // caught as well as one that should have stayed where it was.
            for (const char* other : {"Canvas", "Middle", "TopRight", "Left", "Sky"})
                EXPECT_EQ(world->named(other).position(), freshPosition(world->named(other)))
                    << change.what << ", then " << name << " moved: " << other;
        }
    }
}

// Everything an object's placement rests on but its own local position: what
// a component may keep worked out while the placement version stays.
struct RestsOn {
    // Borrowed pointers, compared by identity, so a record is of use only while the world it was
    // taken from is alive.
    const engine::GameObject* parent;
    engine::Vec3 parentPosition, parentScale, localScale, shift;
    float growth;
    // Null for an object that is not on a canvas; the canvas figures below are then zeros.
    const engine::Canvas* canvas;
    engine::Vec3 canvasPosition, canvasScale;
    std::array<float, 4> canvasRoom;  // half width and height, reference width and height

    // Members are initialised in the order they are declared, so parent must stay ahead of the
    // figures read through it, and canvas ahead of its own. Reading the parent's position and
    // scale here also makes the parent work them out.
    explicit RestsOn(const engine::GameObject& o)
        : parent(o.parent()),
          parentPosition(parent ? parent->position() : engine::Vec3{}),
          parentScale(parent ? parent->worldScale() : engine::Vec3{}),
          localScale(o.localScale()),
          shift(o.layoutShift()),
          growth(o.layoutGrowth()),
          canvas(engine::canvasOf(o)),
          // A canvas's own position moves with its own moves.
          canvasPosition(canvas && &canvas->gameObject() != &o ? canvas->gameObject().position() : engine::Vec3{}),
          canvasScale(canvas ? canvas->gameObject().localScale() : engine::Vec3{}),
          canvasRoom(canvas ? std::array{canvas->halfWidth(), canvas->halfHeight(), canvas->referenceWidth,
                                         canvas->referenceHeight}
                            : std::array<float, 4>{}) {}
    // Compares every member, the floats exactly, so a field added to the record is taken into the
    // test without further work.
    bool operator==(const RestsOn&) const = default;
};

// The promise runs one way only. An unchanged version means that nothing in the record changed,
// but a version may also move on when nothing did.
TEST(CanvasLayout, APlacementVersionStaysOnlyWhileAllItRestsOnStays) {
    struct Change {
        const char* what;
        void (*apply)(TestWorld&);
    };
    const Change changes[] = {
        {"the canvas moved", [](TestWorld& w) { w.named("Canvas").translate({0.5f, -0.25f, 0}); }},
        {"the canvas placed", [](TestWorld& w) { w.named("Canvas").setLocalPosition({1.5f, -2, 0}); }},
        {"the canvas scaled", [](TestWorld& w) { w.named("Canvas").setLocalScale({0.02f, 0.03f, 1}); }},
        {"a new screen", [](TestWorld& w) { w.engine->setScreen({800, 1280}); }},
        {"the same screen again", [](TestWorld& w) { w.engine->setScreen({2340, 1080}); }},
        {"a reference size written", [](TestWorld& w) {
             const nlohmann::json fields{{"referenceHeight", 900}};
             engine::AssetFieldReader reader(fields, w.engine->assets(), nullptr);
             w.named("Canvas").component<engine::Canvas>().bind(reader);
         }},
        {"a parent moved", [](TestWorld& w) { w.named("Left").translate({0.25f, 0.5f, 0}); }},
        {"a parent scaled", [](TestWorld& w) { w.named("Left").setLocalScale({2, 0.5f, 1}); }},
        {"a child moved", [](TestWorld& w) { w.named("Middle").translate({0.25f, 0.5f, 0}); }},
        {"a child scaled", [](TestWorld& w) { w.named("Middle").setLocalScale({1, 1.5f, 1}); }},
        {"a child's anchor", [](TestWorld& w) { w.named("Middle").setAnchor(w.named("TopRight").anchor()); }},
        {"a new parent", [](TestWorld& w) { w.named("Middle").setParent(&w.named("TopRight"), false); }},
        {"taken off the canvas", [](TestWorld& w) { w.named("Middle").setParent(nullptr, true); }},
        {"the canvas put under a root", [](TestWorld& w) {
             // The root is placed before it takes the canvas, and the canvas keeps its local
             // figures, so it gains a parent and moves in the world in one step.
             engine::GameObject& root = w.scene().createObject("Root");
             root.setLocalPosition({0, 0.75f, 0});
             w.named("Canvas").setParent(&root, false);
         }},
    };
    const char* names[] = {"Canvas", "Middle", "TopRight", "Left", "Sky"};
    for (const Change& change : changes) {
        auto world = worldAt({2340, 1080});
        world->named("Middle").setParent(&world->named("Left"), false);
        std::vector<std::uint64_t> versions;
        std::vector<RestsOn> before;
        for (const char* name : names) {
            // Reading the position first settles the placement, so the version noted next belongs
            // to figures that have been worked out. Names, versions and records share one index.
            world->named(name).position();
            versions.push_back(world->named(name).placementVersion());
            before.emplace_back(world->named(name));
        }
        change.apply(*world);
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const engine::GameObject& o = world->named(names[i]);
            const RestsOn now(o);  // works the placement out, as a reader would
            // The version is read after the new record has settled the placement. A changed one
            // needs no further check, since a reader would then work everything out again.
            if (o.placementVersion() == versions[i]) {
                EXPECT_TRUE(now == before[i]) << change.what << ": " << names[i] << " kept its version";
            }
        }
    }
}

TEST(CanvasLayout, AnUnknownAnchorIsAnAssetProblem) {
    std::vector<engine::AssetProblem> problems;
    engine::AssetLibrary::fromDocuments(
        {{"a.json", R"({"templates": {"t": {"name": "t", "anchor": "upper-left", "position": [0, 0, 0]}}})"}}, problems);
    // The anchor is the template's only mistake, and it must be reported once; the valid name and
    // position add nothing to the list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("\"anchor\" must be"), std::string::npos) << problems[0].message;
}

}  // namespace
