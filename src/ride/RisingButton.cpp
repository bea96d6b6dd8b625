/*
 * Moves a button upward by the train speed, destroys it past the top and otherwise decides whether
 * its sprite is visible. The visibility test compares the new world height with a remembered
 * lowest height; when placement or picture has changed, the slower path here works that height out
 * again and remembers it. Derived buttons pass in their own fields by reference, so the start, tap
 * and binding helpers keep no tap state in the base.
 */
#include "ride/RisingButton.h"

#include "platform/Canvas.h"
#include "platform/FloatThreshold.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "ride/RideLookups.h"

#include <cmath>

namespace trainride {

void RisingButton::bindTapParts(engine::Binder& b, engine::ComponentRef<engine::Animator>& anim, int& btn_on,
                                float& speed_densha, std::string_view clipName, engine::ClipRef& clip,
                                engine::ComponentRef<engine::SoundPlayer>& audioSource) {
    b.field("anim", anim);
    b.field("btn_on", btn_on);
    b.field("speed_densha", speed_densha);
    b.field(clipName, clip);
    b.field("audioSource", audioSource);
}

// Belongs in a button's onStart: its frame step dereferences the controller, and its tap uses the
// animator and the sound player.
void RisingButton::findRideAndOwnParts(engine::ComponentRef<GameControllerScript>& ride,
                                       engine::ComponentRef<engine::Animator>& anim,
                                       engine::ComponentRef<engine::SoundPlayer>& audio) {
    ride.set(&rideControllerOf(scene()));
    anim.set(gameObject().getComponent<engine::Animator>());
    audio.set(gameObject().getComponent<engine::SoundPlayer>());
}

void RisingButton::riseBy(float speed) {
    // At speed 3 and a frame time of 0.02 s the button rises 0.3 * 3 * 0.02 = 0.018 units. The
    // height returned serves both tests below.
    const float y = gameObject().translateAndLocate({0, kRisePerSpeed * speed * deltaTime(), 0}).y;
    if (y > kTopY) {
        scene().destroy(gameObject());
        return;
    }
    showOnceAboveTheFloor(y);
}

void RisingButton::showOnceAboveTheFloorTheWholeWay(float worldY) {
    // Forget the short answer first, so that an early return below cannot leave an outdated height
    // in use.
    shortLook_ = ShortLook{};
    engine::GameObject& self = gameObject();
    const engine::Canvas* canvas = engine::canvasOf(self);
    engine::Sprite* sprite = ownSprite();
    if (!canvas || !sprite || !sprite->picture) return;
    const engine::GameObject& canvasObject = canvas->gameObject();
    const LaneFloor now{canvasObject.position().y, canvas->referenceHeight, canvasObject.localScale().y,
                        canvas->halfHeight(), sprite->picture->bounds.y * self.localScale().y};
    if (!floor_.sameAs(now)) learnFloor(now);
    // If no button height clears the floor, lowestShown_ holds NaN, the comparison is false and
    // the button stays hidden.
    sprite->visible = lowestShown_ ? worldY >= *lowestShown_ : now.clearedAt(worldY);
    if (lowestShown_ && self.placementKnown())
        shortLook_ = ShortLook{self.placementVersion(), sprite->picture.readAlready(), *lowestShown_};
}

void RisingButton::learnFloor(const LaneFloor& now) {
    floor_ = now;
    lowestShown_ = now.lowestClearing();
}

bool LaneFloor::clearedAt(float worldY) const {
    // The canvas's way to its reference scale (Canvas::toReference), step by
    // step as it takes them, then the picture's bottom against the floor.
    const float unit = engine::kViewHeight / referenceHeight;
    const float k = unit / canvasUnit;
    const float mine = canvasY + (worldY - canvasY) * k;
    const float bottom = (mine - canvasY) / unit + pictureBottom;
    // With a half height of 360, the picture's bottom must reach 84 - 360 = -276 reference pixels
    // from the canvas's height; exactly -276 counts as clear.
    return bottom >= RisingButton::kLaneFloor - halfHeight;
}

std::optional<float> LaneFloor::lowestClearing() const {
    // Every step keeps order only with finite numbers and positive scales
    // that give a finite factor; anything else is answered frame by frame.
    const float unit = engine::kViewHeight / referenceHeight;
    const float k = unit / canvasUnit;
    const auto usable = [](float x) { return std::isfinite(x) && x > 0; };
    // A canvas scale of zero makes k infinite and a negative one makes it negative; both end here
    // without a lowest height.
    if (!std::isfinite(canvasY) || !std::isfinite(pictureBottom) || !usable(unit) || !usable(k)) return std::nullopt;
    return engine::lowestFloatWhere([this](float y) { return clearedAt(y); });
}

void RisingButton::answerFirstTap(int& btn_on, engine::SoundPlayer& audio, const engine::ClipRef& clip,
                                  engine::Animator& anim, engine::FunctionRef<void()> act) {
    // The flag is the button's own field and is set as the last step, after the act has run.
    if (btn_on > 0) return;
    audio.playOnce(clip);
    act();
    anim.setBool("tap", true);
    btn_on = 1;
}

void RisingButton::placeForBackground(const GameControllerScript& ride, int& chosen,
                                      const std::vector<engine::TemplateRef>& perBackground) {
    // The choice is stored before the lookup, and at() throws if the background has no template,
    // so chosen has changed even then.
    chosen = ride.bg_kirikae;
    scene().instantiate(perBackground.at(std::size_t(chosen)));
}

}  // namespace trainride
