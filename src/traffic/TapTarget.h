#pragma once
// What the tap targets on passing vehicles share: the hop that lifts a
// vehicle from where it is now, and the heart a lucky tap earns, shown one
// unit above the vehicle.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"

namespace trainride {

// Moves the object up (or, with a negative dy, down) from where it is now.
void lift(engine::GameObject& object, float dy);

// One draw of a whole number from 0 to chance - 1; on 0 the heart effect
// stands one unit above the tapped object and the heart controller adds a
// heart. Answers whether the draw won.
bool drawForHeart(engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                  heart_controller_Script& hearts);

// The same on an object's first tap only: `draws` counts the draws made on
// it, so tapping one vehicle over and over earns no more than tapping it once.
void drawForHeartOnFirstTap(int& draws, engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                            heart_controller_Script& hearts);

}  // namespace trainride
