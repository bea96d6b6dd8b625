/*
 * Decides whether an action runs at once or waits behind the parental gate. actForParents reads
 * the stored setting and finds the scene's panel; openParentalGate puts that panel up and gives
 * the action to the hold button inside it.
 */
#include "menu/OyanogateSettings.h"

#include "app/PersistedKeys.h"
#include "menu/OyanogateScript.h"
#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {

constexpr std::string_view kGatePanelTag = "mofura_gate";

// Searches depth first, the object itself before its children, and returns null when no gate is
// found at any level.
OyanogateScript* gateUnder(engine::GameObject& object) {
    if (auto* gate = object.getComponent<OyanogateScript>()) return gate;
    for (engine::GameObject* child : object.children())
        if (auto* gate = gateUnder(*child)) return gate;
    return nullptr;
}

}  // namespace

void OyanogateSettings::bind(engine::Binder& b) {
    b.field("MOFURA_Gate", MOFURA_Gate);
    b.field("canvas", canvas);
}

void openParentalGate(engine::Component& requester, const engine::TemplateRef& panel, engine::GameObject& canvas,
                      std::function<void()> passed) {
    // The new request is dropped, not queued; the panel already open keeps its own.
    if (firstRemainingWithTag(requester.scene(), kGatePanelTag)) return;
    engine::GameObject& opened = requester.scene().instantiate(panel, canvas);
    OyanogateScript* gate = gateUnder(opened);
    // A panel without a hold button could never be passed, so it is removed again and the action
    // is not run.
    if (!gate) {
        requester.scene().destroy(opened);
        requester.engine().reportFault("the gate panel \"" + opened.name() + "\" has no hold button");
        return;
    }
    gate->setRequest(requester.gameObject(), std::move(passed));
}

void actForParents(engine::Component& requester, std::function<void()> act) {
    if (!PersistedKeys(requester.engine()).gateAll()) {
        act();
        return;
    }
    // A missing object and a missing component both end in the fault report below.
    engine::GameObject* holder = requester.scene().findByName("Oyanogate");
    OyanogateSettings* settings = holder ? holder->getComponent<OyanogateSettings>() : nullptr;
    if (!settings) {
        requester.engine().reportFault("every link waits for the parental gate, and this scene has none");
        return;
    }
    openParentalGate(requester, settings->MOFURA_Gate, *settings->canvas, std::move(act));
}

}  // namespace trainride
