#pragma once
// What the roadside lines and the characters' tap targets share: the edges
// where a vehicle counts as gone, the road's share of the train speed, the
// placing of a new vehicle, and the one heart draw a vehicle or character
// gets on its first tap.
#include "platform/Refs.h"
#include "platform/Scene.h"
#include "platform/Vec3.h"

#include <string_view>
#include <vector>

namespace trainride {

class heart_controller_Script;

// A vehicle at or past these x has left the screen.
inline constexpr float kLeftEdge = -23;
inline constexpr float kRightEdge = 23;
// What the heart effects and the explosion carry to take themselves away:
// no one else removes them.
inline constexpr std::string_view kSelfRemoving = "jimetsuScript";
// The road lies on the nearest layer: it moves at the train speed times this.
inline constexpr float kRoadParallax = 1.8f;

// Instantiates entry `index` of a line's templates at a place; facing right
// mirrors it, since every picture is drawn facing one way.
engine::GameObject& placeVehicle(engine::Scene& scene, const std::vector<engine::TemplateRef>& templates, int index,
                                 engine::Vec3 at, bool mirrored);

// A heart earned: its effect at a place (the effect removes itself) and one
// more heart on the count.
void giveHeart(engine::Scene& scene, const engine::TemplateRef& effect, engine::Vec3 at,
               heart_controller_Script& hearts);

// The draw a first tap makes, counted in `draws`: one draw in `chance` gives
// a heart at `at`. Once a draw has been made no later tap draws again.
void drawForHeart(engine::Scene& scene, int& draws, int chance, const engine::TemplateRef& effect, engine::Vec3 at,
                  heart_controller_Script& hearts);

}  // namespace trainride
