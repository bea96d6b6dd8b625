#pragma once
// SDL reports the mouse in whole pixels from the top-left corner and fingers
// as fractions of the window; the game's pointer counts pixels from the
// bottom-left corner. A mouse position is taken at the middle of its pixel,
// so both kinds of pointer agree.
#include "platform/Camera.h"
#include "platform/sdl/Geometry.h"

namespace engine {

// `pixelsPerPoint` is the renderer's pixels for each of the window's points
// (above 1 on a high-density display).
inline Point mouseToPointer(int x, int y, ScreenSize screen, float pixelsPerPoint = 1) {
    return {(float(x) + 0.5f) * pixelsPerPoint, float(screen.height) - (float(y) + 0.5f) * pixelsPerPoint};
}

inline Point fingerToPointer(float x, float y, ScreenSize screen) {
    return {x * float(screen.width), (1 - y) * float(screen.height)};
}

}  // namespace engine
