/*
 * Draws the hints over the finished frame from shapes parsed once in the constructor. Both draw
 * methods place things in reference units, which fromReference and referenceScale turn into screen
 * pixels, and draw the card before the text that lies on it.
 */
#include "platform/sdl/WindowHints.h"

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/ScreenLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kBarWidth = 440;
constexpr Rgba kInk = 0x37474FFF;
constexpr Rgba kBackdrop = 0x26323899;

void line(SceneRenderer& renderer, ScreenSize screen, const std::string& text, float x, float y, float size) {
    TextPlacement where;
    where.anchor = fromReference(screen, x, y).apply({0, 0});
    where.pixels = size * referenceScale(screen);
    renderer.drawText(text, kInk, std::nullopt, where);
}

}  // namespace

WindowHints::WindowHints(bool japanese)
    : card_(overlayPicture(R"({"shapes": [
          {"rect": [-270, -60, 540, 120], "radius": 30, "fill": "#FFFDF5F2", "outline": "#37474F", "width": 3}]})")),
      bar_(overlayPicture(R"({"shapes": [{"rect": [0, -8, 1, 16], "fill": "#E53935"}]})")),
      backdrop_(overlayPicture(R"({"shapes": [{"rect": [0, 0, 1, 1], "fill": "#FFFFFF"}]})")),
      quitLine_(japanese ? "おしたままで おわります" : "Keep holding Esc to quit"),
      pausedLine_(japanese ? "ひとやすみ" : "Paused"),
      goOnLine_(japanese ? "P か タップで つづきから" : "Press P or tap to go on") {}

void WindowHints::drawQuitHold(SceneRenderer& renderer, ScreenSize screen, float share) const {
    const float top = kOverlayReferenceHeight / 2 - 90;
    renderer.drawPicture(card_, fromReference(screen, 0, top), 0xFFFFFFFF);
    line(renderer, screen, quitLine_, 0, top + 18, 34);
    const float s = referenceScale(screen);
    // The bar's shape is one unit wide and starts at x 0, so scaling stretches it rightwards from
    // a fixed left end: a share of 0.5 fills 220 of the 440 units.
    const Affine bar = fromReference(screen, -kBarWidth / 2, top - 26) *
                       Affine::scaling(kBarWidth * std::clamp(share, 0.0f, 1.0f), 1);
    if (share > 0 && s > 0) renderer.drawPicture(bar_, bar, 0xFFFFFFFF);
}

void WindowHints::drawPaused(SceneRenderer& renderer, ScreenSize screen) const {
    // The backdrop is a unit square scaled straight to the screen's pixels, so it covers the whole
    // screen whatever its proportions.
    renderer.drawPicture(backdrop_, Affine::scaling(float(screen.width), float(screen.height)), kBackdrop);
    // The stretch makes the 540 x 120 card 648 x 192, room for two lines.
    renderer.drawPicture(card_, fromReference(screen, 0, 0) * Affine::scaling(1.2f, 1.6f), 0xFFFFFFFF);
    line(renderer, screen, pausedLine_, 0, 30, 52);
    line(renderer, screen, goOnLine_, 0, -40, 34);
}

}  // namespace engine
