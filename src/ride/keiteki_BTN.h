#pragma once
// The horn button: its one tap sounds the horn and changes nothing else.
// Like every ride button it rises with the train (RisingButton).
#include "ride/RisingButton.h"

namespace trainride {

class keiteki_BTN final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "keiteki_BTN";

    engine::ComponentRef<GameControllerScript> anotherScript;
    engine::ComponentRef<engine::Animator> anim;
    int btn_on = 0;
    float speed_densha = 3;
    engine::ClipRef horn;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void GetValue2();
};

}  // namespace trainride
