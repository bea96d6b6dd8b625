/*
 * Answers a tap with the button's animation and sound, then opens one of four pop-ups by language
 * and cool-down flag. Start fetches the animator, the sound player and the heart controller that a
 * tap relies on.
 */
#include "hearts/Heart_plus_Btn_Script.h"

#include "app/LocalizationController.h"
#include "hearts/heart_controller_Script.h"
#include "platform/Engine.h"

namespace trainride {

void Heart_plus_Btn_Script::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("audioSource", audioSource);
    b.field("canvas", canvas);
    b.field("Heart_plus_0_j", Heart_plus_0_j);
    b.field("Heart_plus_0_e", Heart_plus_0_e);
    b.field("Heart_plus_1_j", Heart_plus_1_j);
    b.field("Heart_plus_1_e", Heart_plus_1_e);
    b.field("anotherScript", anotherScript);
    b.field("ad_Timer", ad_Timer);
    b.field("anim", anim);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("Heart_pop", [this] { Heart_pop(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void Heart_plus_Btn_Script::onStart() {
    anim.set(gameObject().getComponent<engine::Animator>());
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&heartControllerOf(scene()));
    GetValue();
}

void Heart_plus_Btn_Script::onClickAct() {
    Heart_pop();
    // Refreshes ad_Timer before the choice below: the copy from start goes stale once add_Heart
    // sets the controller's flag to 1 or ad_waitTime clears it to 0.
    GetValue();
    audioSource->playOnce(se);
    const bool coolingDown = ad_Timer != 0;
    const bool japanese = sceneIsJapanese(scene());
    log(japanese ? "日本語:" : "日本語以外");
    const engine::TemplateRef& popup = coolingDown ? (japanese ? Heart_plus_1_j : Heart_plus_1_e)
                                                   : (japanese ? Heart_plus_0_j : Heart_plus_0_e);
    scene().instantiate(popup, *canvas);
}

// The heart controller also calls this for a timed or tapped heart, so a sound or pop-up added
// here would appear without a tap on this button.
void Heart_plus_Btn_Script::Heart_pop() { anim->setTrigger("tap"); }

void Heart_plus_Btn_Script::GetValue() { ad_Timer = anotherScript->Ad_Timer(); }

}  // namespace trainride
