#pragma once
// The background button: its one tap draws a new background (a draw that
// repeats the current one is drawn once more), sends the background-change
// mover on its way, marks a scenery change as under way (the big-train
// special waits for it) and puts the train back to its normal size.
#include "ride/RisingButton.h"

namespace trainride {

class BgCange_BTN final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "BgCange_BTN";

    engine::ComponentRef<GameControllerScript> anotherScript;
    int bg_serect = 0;
    int bg_shitei = 0;
    int bg_variation = 8;
    engine::ComponentRef<engine::Animator> anim;
    int btn_on = 0;
    float speed_densha = 3;
    engine::ClipRef horn;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void GetValue();
    void SetValue(int value);
    void CallFunction_bg();
    void GetValue2();
    void SetValue2(int value);

private:
    void changeBackground();
};

}  // namespace trainride
