#include "ride/MasconBtnScript.h"

#include "app/LocalizationController.h"
#include "platform/Numbers.h"
#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

void MasconBtnScript::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("canvas", canvas);
    b.field("mascon_mode", mascon_mode);
    b.field("anim", anim);
    b.field("masconerror", masconerror);
    b.field("mascon_e", mascon_e);
    b.field("mascon_j", mascon_j);
    b.field("fuii", fuii);
    b.field("pui", pui);
    b.field("poon", poon);
    b.field("audioSource", audioSource);
    b.field("eki_dousa", eki_dousa);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
    b.operation("SetValue2", [this](int v) { SetValue2(v); });
}

void MasconBtnScript::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    anim.set(gameObject().getComponent<engine::Animator>());
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    // Every ride begins in master-controller mode.
    anotherScript->mascon_mode = 1;
    mascon_mode = 1;
    const bool japanese = sceneIsJapanese(scene());
    canvas = &scene().objectNamed("Canvas");
    engine::GameObject& panel = scene().instantiate(japanese ? mascon_j : mascon_e, *canvas);
    panel.translate({0, 0, kPanelShift});
    scene().objectNamed("speed_Gage").translate({0, 0, kPanelShift});
    log(japanese ? "日本語:" : "日本語以外");
}

void MasconBtnScript::onClickAct() {
    if (eki_dousa != 0) refuseDuringStation();
    else if (mascon_mode != 0) toAutomatic();
    else toMasterController();
}

void MasconBtnScript::refuseDuringStation() {
    audioSource->playOnce(poon);
    scene().instantiate(masconerror, *canvas);
    startRoutine(jikansa());
}

void MasconBtnScript::toAutomatic() {
    audioSource->playOnce(pui);
    shiftPanelAndGauge(-kPanelShift);
    anim->setBool("mascon", false);
    anotherScript->mascon_mode = 0;
    // The train runs at cruising speed at once.
    anotherScript->speed_densha = 2;
    mascon_mode = 0;
    log("mascon2" + engine::formatFloat(mascon_mode));
}

void MasconBtnScript::toMasterController() {
    audioSource->playOnce(fuii);
    anotherScript->mascon_mode = 1;
    shiftPanelAndGauge(kPanelShift);
    anim->setBool("mascon", true);
    mascon_mode = 1;
    // The train stops at once and waits for the child's lever.
    anotherScript->speed_densha = 0;
}

void MasconBtnScript::shiftPanelAndGauge(float dz) {
    scene().objectNamed("speed_Gage").translate({0, 0, dz});
    scene().objectWithTag("mascon").translate({0, 0, dz});
}

engine::Routine MasconBtnScript::jikansa() {
    co_await engine::seconds(1.0);
    // Two refusals in the same moment end their waits in the same frame; the
    // second takes the second pop-up, not the first one again.
    destroyFirstWithTag(scene(), "error");
}

void MasconBtnScript::SetValue(int value) { anotherScript->mascon_mode = float(value); }
void MasconBtnScript::SetValue2(int value) { anotherScript->speed_densha = float(value); }

}  // namespace trainride
