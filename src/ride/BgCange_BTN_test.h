#pragma once
// A test variant of the background button for trying the scenery: it stays
// where it is placed, acts on every tap, and with ForceTest changes to the
// preset background bg_shitei instead of drawing one. It neither marks a
// scenery change nor touches the train's size.
#include "ride/RisingButton.h"

namespace trainride {

class BgCange_BTN_test final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "BgCange_BTN_test";

    engine::ComponentRef<GameControllerScript> anotherScript;
    bool ForceTest = false;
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
};

}  // namespace trainride
