#pragma once
// What every on-screen button of the ride shares: it finds the ride
// controller and its own animation and sound player on start, rises up the
// screen with the train (0.3 x the train speed per second, so it stands still
// while the train stands and can still be tapped there), is removed once it
// is well above the top, and answers one tap only. While it is still coming
// in over the ad strip at the bottom it is not shown (the strip takes taps
// there), so no finger aims at it and lands on the strip.
//
// The buttons keep their fields in their own classes, in their own order;
// this base only lends them the behaviour.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/FunctionRef.h"
#include "platform/SoundPlayer.h"
#include "platform/Sprite.h"
#include "ride/GameControllerScript.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace trainride {

// What decides whether a rising button has cleared the lane floor: the
// canvas's height in the world, its reference height and its scale now (world
// units per reference pixel), half its height in reference pixels, and the
// lower edge of the button's picture below the button, scaled.
struct LaneFloor {
    float canvasY = 0;
    float referenceHeight = 0;
    float canvasUnit = 0;
    float halfHeight = 0;
    float pictureBottom = 0;

    // The answers are worked out from these five numbers alone, so the same
    // bits give the same answers, a NaN's included; a zero of the other sign
    // is only worked out anew. Bits compare in fewer steps than floats.
    bool sameAs(const LaneFloor& other) const {
        return sameBits(canvasY, other.canvasY) && sameBits(referenceHeight, other.referenceHeight) &&
               sameBits(canvasUnit, other.canvasUnit) && sameBits(halfHeight, other.halfHeight) &&
               sameBits(pictureBottom, other.pictureBottom);
    }
    // Whether a button at this world height shows: its picture's bottom, in
    // reference pixels as the reference window would put it, at or above the floor.
    bool clearedAt(float worldY) const;
    // The lowest world height at which the button shows (NaN when none is),
    // when clearedAt only ever turns from false to true going up: then
    // `worldY >= lowest` answers as clearedAt does, to the bit.
    std::optional<float> lowestClearing() const;

private:
    static bool sameBits(float a, float b) {
        std::uint32_t x, y;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return x == y;
    }
};

class RisingButton : public engine::Component {
public:
    // World units per second of rise for each unit of train speed.
    static constexpr float kRisePerSpeed = 0.3f;
    // A button above this world height has left the screen for good.
    static constexpr float kTopY = 10;
    // Reference pixels above the canvas's bottom edge a button must clear to
    // show: the ad strip's 72 and a little room.
    static constexpr float kLaneFloor = 84;

protected:
    // Binds the fields every rising button ends with, in their order: its
    // animation, the once-only flag, the copy of the speed, the tap sound
    // (named as the button names it) and the sound player.
    static void bindTapParts(engine::Binder& b, engine::ComponentRef<engine::Animator>& anim, int& btn_on,
                             float& speed_densha, std::string_view clipName, engine::ClipRef& clip,
                             engine::ComponentRef<engine::SoundPlayer>& audioSource);
    void findRideAndOwnParts(engine::ComponentRef<GameControllerScript>& ride,
                             engine::ComponentRef<engine::Animator>& anim,
                             engine::ComponentRef<engine::SoundPlayer>& audio);
    // Copies the train speed into `speed` and rises by it.
    void riseWithTheTrain(const GameControllerScript& ride, float& speed) {
        speed = ride.speed_densha;
        riseBy(speed);
    }
    void riseBy(float speed);
    // The button's world height, just worked out, saves working it out again.
    // Most frame steps find the floor resting on what it rested on and compare
    // one height; anything else takes the whole way.
    void showOnceAboveTheFloor(float worldY) {
        if (gameObject().placementVersion() == shortLook_.placement &&
            sprite_->picture.readAlready() == shortLook_.picture) {
            sprite_->visible = worldY >= shortLook_.lowest;
            return;
        }
        showOnceAboveTheFloorTheWholeWay(worldY);
    }
    [[gnu::noinline]] void showOnceAboveTheFloorTheWholeWay(float worldY);
    // The first tap plays the clip, does the button's act and shows the tap;
    // later taps do nothing.
    static void answerFirstTap(int& btn_on, engine::SoundPlayer& audio, const engine::ClipRef& clip,
                               engine::Animator& anim, engine::FunctionRef<void()> act);
    // Places the object for the background now in force (one template per
    // background, index = background), noting that background in `chosen`.
    void placeForBackground(const GameControllerScript& ride, int& chosen,
                            const std::vector<engine::TemplateRef>& perBackground);

private:
    // The lane floor as last worked out, and the lowest world height that
    // clears it: the numbers change only when the window, the canvas or the
    // button's picture or scale does, so most frame steps compare them and
    // one height.
    // Until the first look, no lowest height is known and the floor is
    // worked out at the height itself.
    void learnFloor(const LaneFloor& now);
    LaneFloor floor_;
    std::optional<float> lowestShown_;
    // The floor's numbers are the canvas's height, scale, layout and
    // reference size, the button's own scale and its picture's box: all but
    // the picture rest on the button's placement, so while its placement
    // version and its picture are as they were when the lowest height was
    // learned, that height answers. Until then (and when no lowest height
    // is known) the version is one the count never reaches, and the look
    // takes the whole way; with a version kept, the picture is known.
    struct ShortLook {
        std::uint64_t placement = ~std::uint64_t{0};
        const engine::PictureDesc* picture = nullptr;
        float lowest = 0;
    };
    ShortLook shortLook_;
    // The button's own picture, found the first time it is needed: it is
    // looked at in every frame step while the button rises, so the look is
    // inline: a load and a test once it is known.
    engine::Sprite* ownSprite() {
        if (!sprite_) sprite_ = gameObject().getComponent<engine::Sprite>();
        return sprite_;
    }
    engine::Sprite* sprite_ = nullptr;
};

}  // namespace trainride
