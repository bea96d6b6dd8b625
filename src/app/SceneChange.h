#pragma once
// The one scene change by name that the start-up, consent, agreement and
// title components share: the next scene loads in the background behind the
// loading panel, and the component that asked goes with its object at once,
// so a button cannot start a second load.
//
// Every owner keeps two fields of its own, `LoadPanel` and `async`, finds its
// panel on start with findLoadPanel, binds both with bindSceneChangeFields
// and offers the routine as
//     engine::Routine LoadScene(std::string sceneName) { return changeSceneBehindLoadPanel(*this, sceneName); }
#include "platform/Binder.h"
#include "platform/Component.h"
#include "platform/Engine.h"

#include <memory>
#include <string>

namespace trainride {

// The loading panel of the scene: the child "LoadPanel" of "Canvas", found
// even while inactive (it stays hidden until a scene change shows it).
// Throws engine::MissingObject when the scene has none.
engine::ObjectRef findLoadPanel(const engine::Scene& scene);

void bindSceneChangeFields(engine::Binder& b, engine::ObjectRef& loadPanel,
                           std::shared_ptr<engine::SceneLoad>& async);

// The owner's object is destroyed at the end of the frame, which ends this
// routine; the load goes on and the panel stays up until the new scene
// replaces the old one.
template <class Owner>
engine::Routine changeSceneBehindLoadPanel(Owner& owner, std::string sceneName) {
    owner.async = owner.engine().loadSceneAsync(sceneName);
    owner.LoadPanel->setActive(true);
    owner.scene().destroy(owner.gameObject());
    while (!owner.async->isDone()) co_await engine::nextFrame();
}

}  // namespace trainride
