/*
 * Creates a vehicle from a template list and flips it on request.
 */
#include "traffic/Roadside.h"


namespace trainride {

engine::GameObject& placeVehicle(engine::Scene& scene, const std::vector<engine::TemplateRef>& templates, int index,
                                 engine::Vec3 at, bool mirrored) {
    // A negative index turns into a huge size_t, so at() throws for it too.
    engine::GameObject& vehicle = scene.instantiate(templates.at(std::size_t(index)), at);
    if (mirrored) {
        const engine::Vec3 s = vehicle.localScale();
        vehicle.setLocalScale({-s.x, s.y, s.z});
    }
    return vehicle;
}

}  // namespace trainride
