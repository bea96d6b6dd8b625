#pragma once
// Draws a frame into the page's canvas with the browser's Canvas 2D: the
// engine's draw list, each picture by name (the page holds the pictures'
// shapes, handed over once) through its map to the screen.
#include "platform/Camera.h"
#include "platform/sdl/DrawList.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetLibrary;
class Scene;

class PageRenderer {
public:
    explicit PageRenderer(const AssetLibrary& assets);
    void drawScene(const Scene& scene, ScreenSize screen);
    // Where the last frame showed the object of that name, or the text (a
    // label or a picture's written words): the centre, in screen pixels
    // from the top left. For the page's tests, which tap like a child would.
    bool locate(std::string_view nameOrText, Point& centre) const;
    // The user interface's controls the last frame showed, as a JSON list of their names and
    // screen boxes ({"name", "left", "top", "right", "bottom"}).
    std::string controls() const;

private:
    DrawListBuilder drawList_;
    std::vector<DrawItem> shown_;
};

}  // namespace engine
