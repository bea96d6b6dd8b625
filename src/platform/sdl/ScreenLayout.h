#pragma once
// What the window draws over the game (the ads overlay, the key hints) is
// laid out like the user interface: a 1280 x 720 reference window fitted
// into the screen by its shorter side, origin at the centre, y up.
#include "platform/Camera.h"
#include "platform/Picture.h"
#include "platform/sdl/Geometry.h"

#include <algorithm>

namespace engine {

inline constexpr float kOverlayReferenceWidth = 1280;
inline constexpr float kOverlayReferenceHeight = 720;

// Screen pixels to one reference pixel.
inline float referenceScale(ScreenSize screen) {
    return std::min(float(screen.width) / kOverlayReferenceWidth, float(screen.height) / kOverlayReferenceHeight);
}

// Half the screen's width and height in reference pixels.
inline Point halfScreen(ScreenSize screen) {
    const float s = referenceScale(screen);
    return {float(screen.width) / s / 2, float(screen.height) / s / 2};
}

// Reference pixels around the screen's centre, from (x, y), to screen pixels (y down).
inline Affine fromReference(ScreenSize screen, float x, float y) {
    const float s = referenceScale(screen);
    return Affine{s, 0, 0, -s, float(screen.width) / 2, float(screen.height) / 2} * Affine::translation(x, y);
}

// A picture the window draws itself, from its JSON (known to be sound).
inline PictureDesc overlayPicture(const char* json) {
    PictureDesc picture;
    parsePicture(nlohmann::json::parse(json), picture);
    return picture;
}

}  // namespace engine
