#pragma once
// The maglev button: its one tap puts a random maglev on the track, with the
// same whoosh as a bullet train.
// Like every ride button it rises with the train (RisingButton).
#include "ride/RisingButton.h"

namespace trainride {

class Linear_BTN final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "Linear_BTN";

    engine::ComponentRef<GameControllerScript> anotherScript;
    engine::ComponentRef<engine::Animator> anim;
    int btn_on = 0;
    float speed_densha = 3;
    engine::ClipRef shinkansen_se;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    // The switch alone: no sound, no tap look, no once-only guard.
    void CallFunction_linear();
    void GetValue();
};

}  // namespace trainride
