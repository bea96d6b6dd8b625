#include "traffic/Roadside.h"

#include "hearts/heart_controller_Script.h"
#include "platform/Engine.h"

namespace trainride {

engine::GameObject& placeVehicle(engine::Scene& scene, const std::vector<engine::TemplateRef>& templates, int index,
                                 engine::Vec3 at, bool mirrored) {
    engine::GameObject& vehicle = scene.instantiate(templates.at(std::size_t(index)), at);
    if (mirrored) {
        const engine::Vec3 s = vehicle.localScale();
        vehicle.setLocalScale({-s.x, s.y, s.z});
    }
    return vehicle;
}

void giveHeart(engine::Scene& scene, const engine::TemplateRef& effect, engine::Vec3 at,
               heart_controller_Script& hearts) {
    scene.instantiate(effect, at);
    hearts.AddHeartTap();
}

void drawForHeart(engine::Scene& scene, int& draws, int chance, const engine::TemplateRef& effect, engine::Vec3 at,
                  heart_controller_Script& hearts) {
    if (draws > 0) return;
    const int r = scene.engine().random().range(0, chance);
    draws += 1;
    if (r == 0) giveHeart(scene, effect, at, hearts);
}

}  // namespace trainride
