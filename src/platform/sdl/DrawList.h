#pragma once
// What a frame shows, in the order it is drawn: the world back to front (by
// world z, larger first), then the user interface over it (farther first,
// then later-made on top). Objects in front of the camera (world z below 0),
// inactive objects and hidden sprites are left out, and so is whatever lies
// wholly off the screen. Objects tagged "debug" (a status line for
// developers) are drawn only when asked for; they keep their texts either way.
//
// An object's Animator pose (scale, offset, turn, fade, picture) moves its
// whole branch: children follow their parent's pose, the way they follow
// its position and scale.
#include "platform/Camera.h"
#include "platform/sdl/Geometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetLibrary;
class GameObject;
class Scene;
class Sprite;
class Text;
struct PictureDesc;

struct DrawItem {
    enum class Kind { Picture, Text };
    Kind kind = Kind::Picture;
    const GameObject* object = nullptr;
    const PictureDesc* picture = nullptr;  // Picture: the one shown (an Animator may swap it)
    const Sprite* sprite = nullptr;
    const Text* text = nullptr;
    Affine toScreen;  // the object's own units to screen pixels (y down)
    float alpha = 1;  // the poses' fades along the branch
    bool userInterface = false;
    float z = 0;
    std::uint64_t order = 0;  // creation number
};

// World units to screen pixels, y down as the renderer counts.
Affine worldToScreen(ScreenSize screen);
// Whether a picture drawn through this map shows mirrored. The screen's y
// runs down, so an unmirrored picture's map turns the plane over.
inline bool mirroredOnScreen(const Affine& toScreen) { return toScreen.determinant() > 0; }

// Whether the first is drawn before (under) the second.
bool drawnBefore(const DrawItem& a, const DrawItem& b);

class DrawListBuilder {
public:
    explicit DrawListBuilder(const AssetLibrary& assets) : assets_(assets) {}
    // The frame's items, sorted; the vector is reused between frames.
    const std::vector<DrawItem>& build(const Scene& scene, ScreenSize screen);
    void showDebug(bool show) { showDebug_ = show; }

private:
    struct Placement {
        Affine toWorld;
        float alpha = 1;
    };
    const Placement& placementOf(const GameObject& object);
    void addObject(const GameObject& object, const Affine& screenFromWorld, ScreenSize screen);
    bool onScreen(const DrawItem& item, ScreenSize screen) const;

    const AssetLibrary& assets_;
    std::unordered_map<const GameObject*, Placement> placements_;
    std::vector<DrawItem> items_;
    bool showDebug_ = false;
};

}  // namespace engine
