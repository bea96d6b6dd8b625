#pragma once
// What the tap targets on passing vehicles and characters share: the hop
// that lifts a vehicle from where it is now, and the heart a tap earns,
// shown beside the tapped object (one unit above it unless said otherwise).
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"

namespace trainride {

// Moves the object up (or, with a negative dy, down) from where it is now.
void lift(engine::GameObject& object, float dy);

inline constexpr engine::Vec3 kHeartAbove{0, 1, 0};

// A heart earned: the heart effect at the tapped object's position moved by
// `offset`, and one more heart on the count.
void giveHeart(engine::Component& tapped, const engine::TemplateRef& effect, heart_controller_Script& hearts,
               engine::Vec3 offset = kHeartAbove);

// One draw of a whole number from 0 to chance - 1; on 0 a heart is given as
// above. Answers whether the draw won.
bool drawForHeart(engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                  heart_controller_Script& hearts, engine::Vec3 offset = kHeartAbove);

// The same on an object's first tap only: `draws` counts the draws made on
// it, so tapping one vehicle over and over earns no more than tapping it once.
void drawForHeartOnFirstTap(int& draws, engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                            heart_controller_Script& hearts, engine::Vec3 offset = kHeartAbove);

}  // namespace trainride
