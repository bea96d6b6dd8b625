#include "ride/RisingButton.h"

#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "ride/RideLookups.h"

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

void RisingButton::findRideAndOwnParts(engine::ComponentRef<GameControllerScript>& ride,
                                       engine::ComponentRef<engine::Animator>& anim,
                                       engine::ComponentRef<engine::SoundPlayer>& audio) {
    ride.set(&rideControllerOf(scene()));
    anim.set(gameObject().getComponent<engine::Animator>());
    audio.set(gameObject().getComponent<engine::SoundPlayer>());
}

void RisingButton::riseWithTheTrain(const GameControllerScript& ride, float& speed) {
    speed = ride.speed_densha;
    riseBy(speed);
}

void RisingButton::riseBy(float speed) {
    const engine::Vec3 position = gameObject().translateAndLocate({0, kRisePerSpeed * speed * deltaTime(), 0});
    if (position.y > kTopY) {
        scene().destroy(gameObject());
        return;
    }
    showOnceAboveTheFloor(position);
}

void RisingButton::showOnceAboveTheFloor(engine::Vec3 position) {
    engine::GameObject& self = gameObject();
    const engine::Canvas* canvas = engine::canvasOf(self);
    engine::Sprite* sprite = ownSprite();
    if (!canvas || !sprite || !sprite->picture) return;
    const engine::Vec3 mine = canvas->toReference(position), origin = canvas->gameObject().position();
    const float unit = engine::kViewHeight / canvas->referenceHeight;
    const float bottom = (mine.y - origin.y) / unit + sprite->picture->bounds.y * self.localScale().y;
    const bool above = bottom >= kLaneFloor - canvas->halfHeight();
    sprite->visible = above;
}

engine::Sprite* RisingButton::ownSprite() {
    if (!sprite_) sprite_ = gameObject().getComponent<engine::Sprite>();
    return sprite_;
}

void RisingButton::answerFirstTap(int& btn_on, engine::SoundPlayer& audio, const engine::ClipRef& clip,
                                  engine::Animator& anim, engine::FunctionRef<void()> act) {
    if (btn_on > 0) return;
    audio.playOnce(clip);
    act();
    anim.setBool("tap", true);
    btn_on = 1;
}

void RisingButton::placeForBackground(const GameControllerScript& ride, int& chosen,
                                      const std::vector<engine::TemplateRef>& perBackground) {
    chosen = ride.bg_kirikae;
    scene().instantiate(perBackground.at(std::size_t(chosen)));
}

}  // namespace trainride
