#pragma once
// The tunnel button: its one tap sends the tunnel of the background now in
// force over the train, puts the train back to its normal size and marks a
// scenery change as under way until the tunnel has nearly passed
// (tunnelScript clears it; the big-train special waits for it).
#include "ride/RisingButton.h"

#include <vector>

namespace trainride {

class tunnel_BTN final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "tunnel_BTN";

    engine::ComponentRef<GameControllerScript> anotherScript;
    int Bg_serect = 0;
    std::vector<engine::TemplateRef> bg_kirikae;
    engine::ComponentRef<engine::Animator> anim;
    int btn_on = 0;
    float speed_densha = 3;
    engine::ClipRef kirakirarinn;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void GetValue();
    void GetValue2();
    void SetValue(int value);
};

}  // namespace trainride
