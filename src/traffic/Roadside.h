#pragma once
// What the emergency and works lines and the characters share: the edges
// where a vehicle counts as gone, the road's share of the train speed, what
// their effects carry to remove themselves, and the placing of a new vehicle.
#include "platform/Refs.h"
#include "platform/Scene.h"
#include "platform/Vec3.h"

#include <string_view>
#include <vector>

namespace trainride {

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

}  // namespace trainride
