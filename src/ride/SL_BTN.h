#pragma once
// The steam-locomotive button: its one tap puts a random steam train on the
// track, with its whistle.
// Like every ride button it rises with the train (RisingButton).
#include "ride/RisingButton.h"

namespace trainride {

class SL_BTN final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "SL_BTN";

    engine::ComponentRef<GameControllerScript> anotherScript;
    engine::ComponentRef<engine::Animator> anim;
    int btn_on = 0;
    float speed_densha = 3;
    engine::ClipRef sl_kiteki;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    // The switch alone: no sound, no tap look, no once-only guard.
    void CallFunction_sl();
    void GetValue();
};

}  // namespace trainride
