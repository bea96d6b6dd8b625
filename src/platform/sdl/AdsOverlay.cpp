/*
 * Lays the simulated ads over the game: a banner along the bottom edge and a video across the
 * whole screen. What shows is read from SimulatedAds at each call. pressAt decides who owns a
 * press, and releaseAt takes that owner back with both points to decide whether the video closes.
 * Drawing and hit areas share closeCentre and the banner height, so what is seen and what can be
 * pressed stay together.
 */
#include "platform/sdl/AdsOverlay.h"

#include "platform/SimulatedAds.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/ScreenLayout.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBannerHeight = 72;
constexpr float kCloseRadius = 56;        // well over the 96 px a small finger needs, across
constexpr float kCloseInset = 84;         // from the top and right edges to its centre
constexpr float kCloseReachMargin = 12;   // a near miss still counts
constexpr Rgba kBannerStrip = 0xECEFF1FF;
constexpr Rgba kVideoBackdrop = 0x263238F2;
constexpr Rgba kCountdownInk = 0x37474FFF;

// The close control's centre in reference pixels.
Point closeCentre(ScreenSize screen) {
    const Point half = halfScreen(screen);
    return {half.x - kCloseInset, half.y - kCloseInset};
}

}  // namespace

Rect bannerArea(ScreenSize screen) {
    return {0, 0, float(screen.width), kBannerHeight * referenceScale(screen)};
}

// The touch area is a square of side 2 * (56 + 12) = 136 reference pixels, larger than the drawn
// circle. At scale 1 with a half screen of 640 by 360, the centre is (556, 276) from the middle
// and the square starts at (1128, 568).
Rect videoCloseArea(ScreenSize screen) {
    const float s = referenceScale(screen);
    const Point c = closeCentre(screen);
    const float reach = (kCloseRadius + kCloseReachMargin) * s;
    const float x = float(screen.width) / 2 + c.x * s, y = float(screen.height) / 2 + c.y * s;
    return {x - reach, y - reach, 2 * reach, 2 * reach};
}

// The pictures are laid out around their own origin in reference pixels, except square_, a unit
// square stretched to size when drawn. The circle of radius 56 in closeControl_ repeats
// kCloseRadius, so change both together.
AdsOverlay::AdsOverlay(SimulatedAds& ads)
    : ads_(ads),
      square_(overlayPicture(R"({"shapes": [{"rect": [0, 0, 1, 1], "fill": "#FFFFFF"}]})")),
      bannerCard_(overlayPicture(R"({"shapes": [
          {"rect": [-300, -28, 600, 56], "radius": 28, "fill": "#FFFFFF", "outline": "#90A4AE", "width": 2},
          {"rect": [-286, -18, 52, 36], "radius": 10, "fill": "#FFCA28"},
          {"text": "AD", "at": [-260, 0], "size": 20, "color": "#5D4037"},
          {"text": "こうこく（れんしゅう） Sample ad", "at": [24, 0], "size": 24, "color": "#546E7A"}]})")),
      videoCard_(overlayPicture(R"({"shapes": [
          {"rect": [-380, -215, 760, 430], "radius": 36, "fill": "#B3E5FC", "outline": "#37474F", "width": 3},
          {"rect": [-380, -215, 760, 110], "radius": 36, "fill": "#9CCC65"},
          {"circle": [270, 130, 48], "fill": "#FFEE58", "outline": "#F9A825", "width": 3},
          {"text": "どうがの れい  Sample video", "at": [0, 150], "size": 30, "color": "#37474F"}]})")),
      closeControl_(overlayPicture(R"({"shapes": [
          {"circle": [0, 0, 56], "fill": "#FFFFFF", "outline": "#37474F", "width": 4},
          {"line": [[-22, -22], [22, 22]], "width": 12, "fill": "#37474F"},
          {"line": [[-22, 22], [22, -22]], "width": 12, "fill": "#37474F"}]})")),
      countdownDisc_(overlayPicture(R"({"shapes": [
          {"circle": [0, 0, 70], "fill": "#FFFFFF", "outline": "#37474F", "width": 4}]})")),
      rewardStar_(overlayPicture(R"({"shapes": [
          {"polygon": [[0, 75], [18, 24], [72, 24], [28, -9], [45, -60], [0, -28], [-45, -60], [-28, -9],
                       [-72, 24], [-18, 24]], "fill": "#FFEB3B", "outline": "#F57F17", "width": 4}]})")) {}

bool AdsOverlay::videoShowing() const { return ads_.video().has_value(); }

AdsOverlay::Owner AdsOverlay::pressAt(float x, float y, ScreenSize screen) const {
    // Tested first because the video covers everything: while it shows, neither the banner nor the
    // game gets a press.
    if (videoShowing()) return Owner::Video;
    if (ads_.bannerShowing() && bannerArea(screen).contains(x, y)) return Owner::Banner;
    return Owner::Game;
}

void AdsOverlay::releaseAt(Owner owner, float downX, float downY, float upX, float upY, ScreenSize screen) {
    // The video may have gone between press and release, so it is looked up again.
    if (owner != Owner::Video || !videoShowing()) return;
    const Rect close = videoCloseArea(screen);
    // Both ends must lie on the control, so sliding off it cancels and sliding onto it does
    // nothing.
    if (close.contains(downX, downY) && close.contains(upX, upY)) ads_.closeVideo();
}

void AdsOverlay::draw(SceneRenderer& renderer, ScreenSize screen) {
    // The banner goes first so that the video is painted over it.
    if (ads_.bannerShowing()) drawBanner(renderer, screen);
    if (videoShowing()) drawVideo(renderer, screen);
}

void AdsOverlay::drawBanner(SceneRenderer& renderer, ScreenSize screen) {
    const Rect area = bannerArea(screen);
    // bannerArea puts the bottom edge at y = 0, while this transform counts y from the top, hence
    // the height minus the strip's own.
    const Affine strip = Affine::translation(0, float(screen.height) - area.h) * Affine::scaling(area.w, area.h);
    renderer.drawPicture(square_, strip, kBannerStrip);
    renderer.drawPicture(bannerCard_, fromReference(screen, 0, kBannerHeight / 2 - halfScreen(screen).y), 0xFFFFFFFF);
}

void AdsOverlay::drawVideo(SceneRenderer& renderer, ScreenSize screen) {
    // Needs a video to be showing; draw tests that before it calls.
    const SimulatedAds::VideoView video = *ads_.video();
    renderer.drawPicture(square_, Affine::scaling(float(screen.width), float(screen.height)), kVideoBackdrop);
    renderer.drawPicture(videoCard_, fromReference(screen, 0, 0), 0xFFFFFFFF);
    const Affine badge = fromReference(screen, 0, -20);
    if (video.rewardEarned || video.remaining <= 0) {
        renderer.drawPicture(rewardStar_, badge, 0xFFFFFFFF);
    } else {
        renderer.drawPicture(countdownDisc_, badge, 0xFFFFFFFF);
        TextPlacement where;
        where.anchor = badge.apply({0, 0});
        where.pixels = 80 * referenceScale(screen);
        // Rounded up, so 4.2 s left reads 5 and the last fraction reads 1. A 0 is not drawn, since
        // the star takes over by then.
        renderer.drawText(std::to_string(int(std::ceil(video.remaining))), kCountdownInk, std::nullopt, where);
    }
    const Point c = closeCentre(screen);
    renderer.drawPicture(closeControl_, fromReference(screen, c.x, c.y), 0xFFFFFFFF);
}

}  // namespace engine
