/*
 * Finds and binds the two fields that each component with a scene change keeps.
 */
#include "app/SceneChange.h"

#include "platform/Scene.h"

namespace trainride {

engine::ObjectRef findLoadPanel(const engine::Scene& scene) {
    engine::GameObject* panel = scene.objectNamed("Canvas").findChild("LoadPanel");
    if (!panel) throw engine::MissingObject("the canvas has no child named \"LoadPanel\"");
    return engine::ObjectRef(panel);
}

void bindSceneChangeFields(engine::Binder& b, engine::ObjectRef& loadPanel,
                           std::shared_ptr<engine::SceneLoad>& async) {
    b.field("LoadPanel", loadPanel);
    // Captures the owner's pointer by reference, so the state follows a load started after
    // binding: "none", then "loading", then "done".
    b.state("async", [&async] { return async ? (async->isDone() ? "done" : "loading") : "none"; });
}

}  // namespace trainride
