#include "menu/howtoBtnScript.h"

#include "app/LocalizationController.h"
#include "ride/RideLookups.h"

namespace trainride {

void howtoBtnScript::bind(engine::Binder& b) {
    b.field("howto_j", howto_j);
    b.field("howto_e", howto_e);
    b.field("se", se);
    b.field("audioSource", audioSource);
    b.field("anim", anim);
    b.field("canvas", canvas);
    b.operation("onClickAct", [this] { onClickAct(); });
}

void howtoBtnScript::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anim.set(gameObject().getComponent<engine::Animator>());
}

// With the how-to already open (the ride opens page 1 by itself) a tap
// opens no second copy under it: one close must empty the screen.
void howtoBtnScript::onClickAct() {
    anim->setTrigger("tap");
    audioSource->playOnce(se);
    if (firstRemainingWithTag(scene(), "howto")) return;
    canvas = &scene().objectNamed("Canvas");
    scene().instantiate(sceneIsJapanese(scene()) ? howto_j : howto_e, *canvas);
}

}  // namespace trainride
