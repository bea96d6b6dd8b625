// The ride's tap lane over a ten-minute headless ride at several window
// shapes: no rising button that shows ever lies over a control that stays
// on the screen (the hearts' corner, the SP button and the special timer,
// the mode button, any button of the interface but pop-ups) nor over the ad
// strip at the bottom, and the station gauge lies clear of them too.
#include "ride/RideWorld.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Sprite.h"
#include "ride/RisingButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Rect;
using ride_testing::RideWorld;

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool rising(const GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<const trainride::RisingButton*>(c.get())) return true;
    return false;
}

bool shown(const GameObject& o) {
    if (o.destroyPending() || !o.activeInHierarchy() || o.position().z < engine::kNearestVisibleZ) return false;
    const auto* sprite = o.getComponent<engine::Sprite>();
    return !sprite || sprite->visible;
}

// Pop-ups lie over the buttons (z 1) and take every tap while they show:
// they are not part of the lane's walls.
constexpr float kPopUpZ = 1;

struct Walls {
    std::vector<std::pair<std::string, Rect>> controls;
};

Walls wallsOf(const engine::Scene& scene, engine::ScreenSize screen) {
    Walls walls;
    const engine::Canvas* canvas = nullptr;
    for (const auto& owned : scene.objects()) {
        const GameObject& o = *owned;
        if (!canvas) canvas = o.getComponent<engine::Canvas>();
        const auto* button = o.getComponent<engine::Button>();
        if (!button || !shown(o) || rising(o) || !engine::canvasOf(o) || o.position().z <= kPopUpZ) continue;
        if (auto rect = engine::screenRectOf(o, screen)) walls.controls.push_back({o.name(), *rect});
    }
    // The ad strip, 72 reference pixels high across the bottom.
    const float strip = 72 * (canvas ? canvas->pixelsPerReference() : 1);
    walls.controls.push_back({"the ad strip", Rect{0, 0, float(screen.width), strip}});
    return walls;
}

// The child taps each rising button as it passes the middle of the screen:
// stations are called, trains switched, the landscape changed.
void tapButtonsMidway(RideWorld& r, engine::ScreenSize screen) {
    std::vector<GameObject*> passing;
    for (const auto& owned : r.world->scene().objects()) {
        GameObject& o = *owned;
        const auto* button = o.getComponent<engine::Button>();
        if (!rising(o) || !shown(o) || !button || !button->interactable) continue;
        const auto rect = engine::screenRectOf(o, screen);
        const float middle = float(screen.height) / 2;
        if (rect && rect->y < middle && rect->y + rect->h > middle) passing.push_back(&o);
    }
    for (GameObject* o : passing) r.world->engine->tap(*o);
}

class TapLane : public testing::TestWithParam<engine::ScreenSize> {};

TEST_P(TapLane, NoRisingButtonEverLiesOverAFixedControlOnATenMinuteRide) {
    engine::EngineSettings settings;
    settings.screen = GetParam();
    RideWorld r("en", settings);
    r.frames(60);
    r.placeHandle(-0.7f);  // full power: the buttons rise their fastest
    int checked = 0, gauges = 0;
    const double dt = 1.0 / 30;
    for (int step = 0; step < 10 * 60 * 30; ++step) {
        r.world->frames(1, dt);
        if (step % 5 != 0) continue;
        tapButtonsMidway(r, settings.screen);
        const Walls walls = wallsOf(r.world->scene(), settings.screen);
        for (const auto& owned : r.world->scene().objects()) {
            const GameObject& o = *owned;
            const bool gauge = o.tag() == "ekigage";
            if (!shown(o) || !(gauge || rising(o))) continue;
            const auto* button = o.getComponent<engine::Button>();
            if (!gauge && button && !button->interactable) continue;
            const auto rect = engine::screenRectOf(o, settings.screen);
            if (!rect || rect->y > float(settings.screen.height) || rect->y + rect->h < 0) continue;
            (gauge ? gauges : checked)++;
            for (const auto& [name, wall] : walls.controls)
                ASSERT_FALSE(overlap(*rect, wall))
                    << o.name() << " lies over " << name << " at " << step * dt << " s (" << rect->x << ", " << rect->y
                    << ", " << rect->w << ", " << rect->h << ") vs (" << wall.x << ", " << wall.y << ", " << wall.w
                    << ", " << wall.h << ")";
        }
    }
    EXPECT_GT(checked, 1000) << "buttons rose past the fixed controls";
    EXPECT_GT(gauges, 0) << "a station came";
}

INSTANTIATE_TEST_SUITE_P(Window, TapLane,
                         testing::Values(engine::ScreenSize{1280, 720}, engine::ScreenSize{800, 600},
                                         engine::ScreenSize{2340, 1080}),
                         [](const testing::TestParamInfo<engine::ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
