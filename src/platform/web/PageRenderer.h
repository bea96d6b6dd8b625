#pragma once
// Draws a frame into the page's canvas with the browser's Canvas 2D: the
// engine's draw list, each picture by name (the page holds the pictures'
// shapes, handed over once) through its map to the screen.
#include "platform/Camera.h"
#include "platform/sdl/DrawList.h"

namespace engine {

class AssetLibrary;
class Scene;

class PageRenderer {
public:
    explicit PageRenderer(const AssetLibrary& assets);
    void drawScene(const Scene& scene, ScreenSize screen);

private:
    DrawListBuilder drawList_;
};

}  // namespace engine
