/*
 * Turns a scene into the sorted list of pictures and texts that one frame draws. build() walks the
 * objects and passes the live ones to addObject(), which works out each one's place and fade,
 * drops what cannot be seen and appends up to two items. Places come from placementOf(), which
 * climbs through the parents and remembers its results for the length of one build. A stable sort
 * by drawnBefore() then sets the drawing order.
 */
#include "platform/sdl/DrawList.h"

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/sdl/PictureRaster.h"

#include <algorithm>

namespace engine {

// Here rather than with the rasteriser: the browser's page builds draw lists too, without cairo.
TextAlign textAlignNamed(const std::string& name) {
    // Any other name, a misspelt one included, is centred.
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Center;
}

namespace {

// Outlines, round caps and font ascenders reach a little past a shape's box.
constexpr float kCullMarginPixels = 8;
constexpr float kCullMarginShare = 0.1f;
constexpr std::string_view kDebugTag = "debug";
// A text line's box, as a share of its size: a little taller than the letters.
constexpr float kTextBoxHeight = 1.4f;

// Starts inside out, with its minimum above its maximum, so the first point added sets all four
// sides.
struct ScreenBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(Point p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool meets(ScreenSize screen) const {
        // A box whose longer side is 200 pixels gets a margin of 8 + 20 = 28, so it is kept until
        // it lies more than 28 pixels beyond an edge.
        const float margin = kCullMarginPixels + kCullMarginShare * std::max(x1 - x0, y1 - y0);
        return x1 + margin >= 0 && y1 + margin >= 0 && x0 - margin <= float(screen.width) &&
               y0 - margin <= float(screen.height);
    }
};

Rect textBox(const Text& text) {
    const float w = textWidth(text.text, text.size), h = text.size * kTextBoxHeight;
    const TextAlign align = textAlignNamed(text.align);
    const float left = align == TextAlign::Left ? 0 : align == TextAlign::Right ? -w : -w / 2;
    return {left, -h / 2, w, h};
}

}  // namespace

// The world's origin lands in the middle of the screen and y is turned over, so the top of the
// view, kViewHeight / 2, comes to pixel 0. Both axes take their scale from the height, so a wider
// screen shows more world and stretches nothing.
Affine worldToScreen(ScreenSize screen) {
    const float pixelsPerUnit = float(screen.height) / kViewHeight;
    return {pixelsPerUnit, 0, 0, -pixelsPerUnit, float(screen.width) / 2, float(screen.height) / 2};
}

// Each test decides only when the ones before it tie. Two items equal in all of them are neither
// before the other, as sorting requires.
bool drawnBefore(const DrawItem& a, const DrawItem& b) {
    if (a.userInterface != b.userInterface) return !a.userInterface;
    if (a.z != b.z) return a.z > b.z;
    if (a.order != b.order) return a.order < b.order;
    // One object's picture lies under its own text.
    return a.kind == DrawItem::Kind::Picture && b.kind == DrawItem::Kind::Text;
}

// The reference stays good while further placements are added, since an unordered_map does not
// move its elements when it grows.
const DrawListBuilder::Placement& DrawListBuilder::placementOf(const GameObject& object) {
    if (auto known = placements_.find(&object); known != placements_.end()) return known->second;
    const Placement parent = object.parent() ? placementOf(*object.parent()) : Placement{};
    AnimationPose pose;
    if (const Animator* animator = object.getComponent<Animator>()) pose = animator->pose();
    const Vec3 at = object.localPosition() + object.layoutShift();
    const float growth = object.layoutGrowth();
    const Vec3 scale{object.localScale().x * growth, object.localScale().y * growth, 1};
    // A pose's offset moves the object in its parent's units, like its position.
    const Affine local = Affine::translation(at.x + pose.offsetX, at.y + pose.offsetY) *
                         Affine::rotation(pose.rotation) *
                         Affine::scaling(scale.x * pose.scale, scale.y * pose.scale);
    // The map furthest right applies first: the object is scaled, then turned, then moved, and its
    // parent's map comes last. Fades multiply down the branch, so 0.5 under 0.5 gives 0.25.
    return placements_[&object] = Placement{parent.toWorld * local, parent.alpha * pose.alpha};
}

bool DrawListBuilder::onScreen(const DrawItem& item, ScreenSize screen) const {
    Rect box;
    if (item.kind == DrawItem::Kind::Picture) box = item.picture->bounds;
    else box = textBox(*item.text);
    if (box.empty()) return true;  // nothing to judge by: let the renderer decide
    ScreenBox onScreen;
    // All four corners are mapped because a turn can make any of them the outermost; the test uses
    // the upright box around them.
    for (Point corner : {Point{box.x, box.y}, Point{box.x + box.w, box.y}, Point{box.x, box.y + box.h},
                         Point{box.x + box.w, box.y + box.h}})
        onScreen.add(item.toScreen.apply(corner));
    return onScreen.meets(screen);
}

void DrawListBuilder::addObject(const GameObject& object, const Affine& screenFromWorld, ScreenSize screen) {
    const Sprite* sprite = object.getComponent<Sprite>();
    const Text* text = object.getComponent<Text>();
    const bool showsPicture = sprite && sprite->visible && sprite->picture;
    const bool showsText = text && !text->text.empty();
    // The cheap tests come first, so objects with nothing to show cost no climb through their
    // parents.
    if (!showsPicture && !showsText) return;
    const float z = object.position().z;
    if (z < kNearestVisibleZ) return;
    const Placement& placement = placementOf(object);
    // The fade includes those of the parents, so a parent faded to nothing hides its whole branch.
    if (placement.alpha <= 0) return;

    DrawItem item;
    item.object = &object;
    item.toScreen = screenFromWorld * placement.toWorld;
    item.alpha = placement.alpha;
    item.userInterface = canvasOf(object) != nullptr;
    item.z = z;
    item.order = object.creationNumber();
    if (showsPicture) {
        item.kind = DrawItem::Kind::Picture;
        item.sprite = sprite;
        item.picture = sprite->picture.get();
        if (const Animator* animator = object.getComponent<Animator>()) {
            const AnimationPose pose = animator->pose();
            // A name the library does not know leaves the sprite's own picture in place.
            if (pose.picture)
                if (const PictureDesc* swapped = assets_.findPicture(*pose.picture)) item.picture = swapped;
        }
        if (onScreen(item, screen)) items_.push_back(item);
    }
    if (showsText) {
        // The same item is used again for the text, with its place, fade and order kept; the
        // picture's fields are cleared so the two kinds do not mix. Each is tested against the
        // screen by itself, so a text can remain when its picture is off it.
        item.kind = DrawItem::Kind::Text;
        item.sprite = nullptr;
        item.picture = nullptr;
        item.text = text;
        if (onScreen(item, screen)) items_.push_back(item);
    }
}

const std::vector<DrawItem>& DrawListBuilder::build(const Scene& scene, ScreenSize screen) {
    items_.clear();
    // Placements hold for one build only: objects may have moved since, and the keys are bare
    // pointers that may belong to destroyed ones.
    placements_.clear();
    const Affine screenFromWorld = worldToScreen(screen);
    for (const auto& owned : scene.objects()) {
        const GameObject& object = *owned;
        if (object.destroyPending() || !object.activeInHierarchy()) continue;
        if (!showDebug_ && object.tag() == kDebugTag) continue;
        addObject(object, screenFromWorld, screen);
    }
    std::stable_sort(items_.begin(), items_.end(), drawnBefore);
    return items_;
}

}  // namespace engine
