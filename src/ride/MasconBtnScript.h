#pragma once
// The master controller button: switches the ride between master-controller
// mode (lever panel and speed gauge moved into view, the train stops and
// waits for the child) and automatic mode (both moved out of view, the train
// runs at cruising speed at once). While a station stop is being set up it
// refuses, with an error pop-up for a second. Its object carries the tag
// "mascon_btn", by which the stations find it.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class MasconBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MasconBtnScript";
    // How far along z the lever panel and the gauge move between the modes.
    static constexpr float kPanelShift = 25;

    engine::ComponentRef<GameControllerScript> anotherScript;
    engine::ObjectRef canvas;
    float mascon_mode = 0;
    engine::ComponentRef<engine::Animator> anim;
    engine::TemplateRef masconerror;
    engine::TemplateRef mascon_e;
    engine::TemplateRef mascon_j;
    engine::ClipRef fuii;
    engine::ClipRef pui;
    engine::ClipRef poon;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    int eki_dousa = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;

    int Eki_dousa() const { return eki_dousa; }
    void Eki_dousa(int v) { eki_dousa = v; }

    void onClickAct();
    void SetValue(int value);
    void SetValue2(int value);

private:
    void refuseDuringStation();
    void toAutomatic();
    void toMasterController();
    void shiftPanelAndGauge(float dz);
    engine::Routine jikansa();
};

}  // namespace trainride
