// The game's own scenes laid out for windows of every common shape (4:3,
// 16:10, 16:9, 21:9) in both languages: every control of the consent, title
// and ride scenes is whole and inside the window, it is drawn where its
// rectangle says, and the lever answers a drag the same at any size.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/OffscreenFrame.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Sprite.h"
#include "ride/RisingButton.h"
#include "ride/TapScript.h"

#include <string>

namespace engine {
namespace {

struct LayoutCase {
    int width, height;
    const char* language;
    const char* scene;
};

std::string caseName(const testing::TestParamInfo<LayoutCase>& info) {
    const LayoutCase& c = info.param;
    return std::string(c.scene) + "_" + c.language + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
}

class WindowLayout : public OffscreenFrame, public testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override {
        const LayoutCase& c = GetParam();
        DesktopOptions options;
        options.width = c.width;
        options.height = c.height;
        options.language = c.language;
        options.scene = c.scene;
        options.seed = 7;
        open("", options);
        // Pop-ups and panels have come in.
        for (int i = 0; i < 180; ++i) game->step(1.0 / 60);
    }

    // The fixed controls on the screen: tappable, on a canvas, in view, and
    // not one of the ride's rising buttons (those come in from below).
    std::vector<const GameObject*> controls() const {
        std::vector<const GameObject*> out;
        for (const auto& owned : game->engine().scene().objects()) {
            const GameObject& o = *owned;
            const Button* button = o.getComponent<Button>();
            if (!button || o.destroyPending() || !o.activeInHierarchy() || !canvasOf(o)) continue;
            if (o.position().z < kNearestVisibleZ || o.anchor().fill) continue;
            bool rising = false;
            for (const auto& c : o.components()) rising |= dynamic_cast<const trainride::RisingButton*>(c.get()) != nullptr;
            if (!rising) out.push_back(&o);
        }
        return out;
    }
};

TEST_P(WindowLayout, EveryControlIsWholeInsideTheWindowAndDrawnWhereItsRectangleSays) {
    const ScreenSize screen = game->screen();
    const std::vector<const GameObject*> shown = controls();
    ASSERT_FALSE(shown.empty());
    render();
    const std::vector<Uint32> with = pixels;
    for (const GameObject* o : shown) {
        const std::optional<Rect> rect = screenRectOf(*o, screen);
        ASSERT_TRUE(rect) << o->name();
        EXPECT_GE(rect->x, -0.5f) << o->name() << " is cut by the left edge";
        EXPECT_GE(rect->y, -0.5f) << o->name() << " is cut by the bottom edge";
        EXPECT_LE(rect->x + rect->w, float(screen.width) + 0.5f) << o->name() << " is cut by the right edge";
        EXPECT_LE(rect->y + rect->h, float(screen.height) + 0.5f) << o->name() << " is cut by the top edge";

        // What it adds to the frame lies in its rectangle (a little outline aside).
        GameObject& object = const_cast<GameObject&>(*o);
        object.setActive(false);
        render();
        object.setActive(true);
        const float margin = 8 + 0.1f * std::max(rect->w, rect->h);
        int outside = 0, inside = 0;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(screen.width) + std::size_t(x);
                if (with[i] == pixels[i]) continue;
                const float px = float(x) + 0.5f, py = float(screen.height - y) - 0.5f;
                const bool near = px >= rect->x - margin && px <= rect->x + rect->w + margin &&
                                  py >= rect->y - margin && py <= rect->y + rect->h + margin;
                (near ? inside : outside)++;
            }
        EXPECT_EQ(outside, 0) << o->name() << " draws outside its rectangle (" << inside << " pixels inside)";
    }
}

std::vector<LayoutCase> allCases() {
    std::vector<LayoutCase> out;
    for (const char* scene : {"GDPR", "TitleScene", "MainScene"})
        for (const char* language : {"ja", "en"})
            for (const auto& [w, h] : std::vector<std::pair<int, int>>{
                     {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}})
                out.push_back({w, h, language, scene});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Window, WindowLayout, testing::ValuesIn(allCases()), caseName);

// --- the lever ---

class LeverLayout : public OffscreenFrame {
protected:
    // Where a drag of a share of the lever panel's height, from the knob, leaves the lever.
    float heightAfterDrag(int width, int height, float shareOfPanel) {
        DesktopOptions options;
        options.width = width;
        options.height = height;
        options.language = "en";
        options.scene = "MainScene";
        open("", options);
        for (int i = 0; i < 60; ++i) game->step(1.0 / 60);
        Engine& engine = game->engine();
        GameObject* panel = engine.scene().findWithTag("mascon");
        EXPECT_TRUE(panel);
        if (!panel) return 0;
        GameObject& knob = *panel->findChild("mascon_handle");
        const Rect panelRect = *screenRectOf(*panel, game->screen());
        const Rect knobRect = *screenRectOf(knob, game->screen());
        const float x = knobRect.x + knobRect.w / 2, y = knobRect.y + knobRect.h / 2;
        engine.pointerDown(x, y);
        game->step(1.0 / 60);
        engine.pointerMove(x, y - shareOfPanel * panelRect.h);
        game->step(1.0 / 60);
        engine.pointerUp();
        game->step(1.0 / 60);
        const float reached = knob.component<trainride::TapScript>().zahyou_y;
        game.reset();
        return reached;
    }
};

TEST_F(LeverLayout, ADragAt800x600MovesTheLeverAsAt1280x720) {
    const float reference = heightAfterDrag(1280, 720, 0.25f);
    EXPECT_LT(reference, 0.9f - 0.5f) << "a quarter of the panel down is a long way down the lever";
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{800, 600}, {1024, 768}, {2340, 1080}})
        EXPECT_NEAR(heightAfterDrag(w, h, 0.25f), reference, 0.02f) << w << "x" << h;
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
