#pragma once
// What the ride's components share when they reach into the scene: the ride
// controller on "BgController", the first object with a tag that is not
// already on its way out, the redraw rule of the random choices and the
// normal size of the train on the track.
//
// Destruction takes effect at the end of the frame and a destroyed object is
// still found by its tag until then. Two replacements in one moment (two
// taps between the same frames, two movers arriving together) must not both
// take the same old object and leave two new ones, so replacements look past
// the objects already destroyed.
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Vec3.h"

#include <string_view>

namespace trainride {

class GameControllerScript;

GameControllerScript& rideControllerOf(const engine::Scene& scene);

// The first active object with the tag that has not been destroyed yet.
engine::GameObject* firstRemainingWithTag(const engine::Scene& scene, std::string_view tag);
// Destroys it, if there is one.
void destroyFirstWithTag(engine::Scene& scene, std::string_view tag);
// As the two above, by a tag whose key the caller keeps: for what looks a
// tag up in every frame step, which then hashes and compares no text.
engine::GameObject* firstRemainingWithTag(engine::Scene& scene, engine::Scene::Tag& tag);
void destroyFirstWithTag(engine::Scene& scene, engine::Scene::Tag& tag);
// Destroys every active object with the tag.
void destroyAllWithTag(engine::Scene& scene, std::string_view tag);

// A whole number from 0 to count - 1; one that repeats `previous` is drawn
// once more, and the second draw stands even if it repeats.
struct Draw {
    int value = 0;
    bool redrawn = false;
};
Draw drawAvoidingRepeat(engine::Random& random, int count, int previous);

// Moves an object toward +x with the landscape, by its layer's speed in
// units per second over the frame time; answers its x after the move.
float scrollWithLandscape(engine::GameObject& object, float unitsPerSecond, float frameTime);

// The train on the track at its normal size (the big-train special enlarges it).
inline constexpr engine::Vec3 kNormalTrainScale{0.01562f, 0.01562f, 0};
void restoreTrainSize(const engine::Scene& scene);

}  // namespace trainride
