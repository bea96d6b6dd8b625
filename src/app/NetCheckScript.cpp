/*
 * Checks the network on every frame, with ikkai remembering whether this offline period has
 * already had its alert.
 */
#include "app/NetCheckScript.h"

#include "platform/Engine.h"

namespace trainride {

void NetCheckScript::bind(engine::Binder& b) {
    b.field("canvas", canvas);
    b.field("netAlt", netAlt);
    b.field("ikkai", ikkai);
    b.operation("CheckNetworkState", [this] { CheckNetworkState(); });
}

void NetCheckScript::onFrame() { CheckNetworkState(); }

void NetCheckScript::CheckNetworkState() {
    if (engine().device().online()) {
        if (engine::GameObject* alert = scene().findWithTag("netAlt")) scene().destroy(*alert);
        // Reset even when no alert was found, so that the next offline period can show one.
        ikkai = 0;
        return;
    }
    if (ikkai == 0) {
        scene().instantiate(netAlt, *canvas);
        ikkai = 1;
    }
}

}  // namespace trainride
