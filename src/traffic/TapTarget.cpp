/*
 * Small helpers that the tap targets call: each heart function builds on the one before it, from
 * giving a heart, to drawing for it, to drawing once per object.
 */
#include "traffic/TapTarget.h"

#include "platform/Engine.h"

namespace trainride {

void lift(engine::GameObject& object, float dy) {
    const engine::Vec3 p = object.position();
    object.setPosition({p.x, p.y + dy, p.z});
}

void giveHeart(engine::Component& tapped, const engine::TemplateRef& effect, heart_controller_Script& hearts,
               engine::Vec3 offset) {
    tapped.scene().instantiate(effect, tapped.gameObject().position() + offset);
    hearts.AddHeartTap();
}

bool drawForHeart(engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                  heart_controller_Script& hearts, engine::Vec3 offset) {
    // The upper bound is left out: with chance 10 the draw gives 0 to 9, and 0 alone wins.
    if (tapped.engine().random().range(0, chance) != 0) return false;
    giveHeart(tapped, effect, hearts, offset);
    return true;
}

void drawForHeartOnFirstTap(int& draws, engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                            heart_controller_Script& hearts, engine::Vec3 offset) {
    if (draws > 0) return;
    // Counted before the draw, so a first tap that loses uses up the object's chance as well.
    draws += 1;
    drawForHeart(tapped, chance, effect, hearts, offset);
}

}  // namespace trainride
