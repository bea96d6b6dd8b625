/*
 * Answers a tap with an animation and a sound, then opens the maker's link directly or hands it to
 * the gate panel. onStart must run before the first tap, because it fills the animator and sound
 * player that the tap uses.
 */
#include "menu/MofuraApplink_BtnScript.h"

#include "app/ID_Controller.h"
#include "app/PersistedKeys.h"
#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"

namespace trainride {

void MofuraApplink_BtnScript::bind(engine::Binder& b) {
    b.field("oyanogate_on", oyanogate_on);
    b.field("se", se);
    b.field("audioSource", audioSource);
    b.field("MOFURA_Gate", MOFURA_Gate);
    b.field("canvas", canvas);
    b.field("anim", anim);
    b.operation("OnClickAct", [this] { OnClickAct(); });
}

void MofuraApplink_BtnScript::onStart() {
    anim.set(gameObject().getComponent<engine::Animator>());
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    if (oyanogate_on) log("******************** 親のゲート有り");
}

void MofuraApplink_BtnScript::OnClickAct() {
    anim->setTrigger("tap");
    const std::string link = scene().objectNamed("_ScriptFolder").component<ID_Controller>().MOFURA_link;
    // Either condition is enough: the button's own flag asks for the gate even when the stored
    // setting is off.
    if (oyanogate_on || PersistedKeys(engine()).gateAll()) {
        log("//////////親のゲート有り");
        audioSource->playOnce(se);
        // With a gate panel already open this call does nothing.
        openParentalGate(*this, MOFURA_Gate, *canvas, [this, link] { engine().openLink(link); });
    } else {
        log("親のゲート無し");
        audioSource->playOnce(se);
        engine().openLink(link);
    }
}

}  // namespace trainride
