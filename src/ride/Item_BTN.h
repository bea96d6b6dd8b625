#pragma once
// The item button: its one tap sends the item of the background now in force
// past the train, with a sparkle. The item moves and removes itself
// (itemscript).
#include "ride/RisingButton.h"

#include <vector>

namespace trainride {

class Item_BTN final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "Item_BTN";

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
};

}  // namespace trainride
