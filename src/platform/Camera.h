#pragma once
// The view onto the world: an orthographic camera centred on the origin that
// shows world y from -5 to 5 at the window's height; x follows the aspect.
// Objects in front of it (world z below 0) are neither drawn nor tappable,
// which is how a panel is put out of view: by moving it along z.
namespace engine {

inline constexpr float kViewHeight = 10;
inline constexpr float kNearestVisibleZ = 0;

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

// Screen pixels (x from the left, y from the bottom) to world x and y.
inline void screenToWorld(ScreenSize screen, float px, float py, float& wx, float& wy) {
    float unitsPerPixel = kViewHeight / float(screen.height);
    wx = (px - float(screen.width) / 2) * unitsPerPixel;
    wy = (py - float(screen.height) / 2) * unitsPerPixel;
}

}  // namespace engine
