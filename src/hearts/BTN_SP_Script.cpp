/*
 * Keeps the button's animator in step with the heart count on every frame, and opens a pop-up in
 * the player's language on a tap.
 */
#include "hearts/BTN_SP_Script.h"

#include "app/LocalizationController.h"
#include "platform/Scene.h"

namespace trainride {

void BTN_SP_Script::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("audioSource", audioSource);
    b.field("canvas", canvas);
    b.field("SP_pop_j", SP_pop_j);
    b.field("SP_pop_e", SP_pop_e);
    b.field("heart", heart);
    b.field("anotherScript", anotherScript);
    b.field("anim", anim);
    b.operation("onClickAct", [this] { onClickAct(); });
}

void BTN_SP_Script::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&heartControllerOf(scene()));
    anim.set(gameObject().getComponent<engine::Animator>());
    // Comes last, since it uses the heart controller and the animator found above.
    showWhetherAffordable();
}

void BTN_SP_Script::onFrame() { showWhetherAffordable(); }

void BTN_SP_Script::showWhetherAffordable() {
    heart = anotherScript->Heart();
    // A count equal to the price is already enough.
    anim->setBool(heartFull_, heart >= kSpecialPrice);
}

// Opens the pop-up whatever the heart count is; the count only drives the animation.
void BTN_SP_Script::onClickAct() {
    audioSource->playOnce(se);
    canvas = &scene().objectNamed("Canvas");
    scene().instantiate(sceneIsJapanese(scene()) ? SP_pop_j : SP_pop_e, *canvas);
}

}  // namespace trainride
