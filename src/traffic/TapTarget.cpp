#include "traffic/TapTarget.h"

#include "platform/Engine.h"

namespace trainride {

void lift(engine::GameObject& object, float dy) {
    const engine::Vec3 p = object.position();
    object.setPosition({p.x, p.y + dy, p.z});
}

bool drawForHeart(engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                  heart_controller_Script& hearts) {
    if (tapped.engine().random().range(0, chance) != 0) return false;
    const engine::Vec3 p = tapped.gameObject().position();
    tapped.scene().instantiate(effect, engine::Vec3{p.x, p.y + 1, p.z});
    hearts.AddHeartTap();
    return true;
}

void drawForHeartOnFirstTap(int& draws, engine::Component& tapped, int chance, const engine::TemplateRef& effect,
                            heart_controller_Script& hearts) {
    if (draws > 0) return;
    draws += 1;
    drawForHeart(tapped, chance, effect, hearts);
}

}  // namespace trainride
