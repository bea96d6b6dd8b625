#pragma once
// The background-change mover: a big scene that travels with layer fb01 in
// front of it and covers the screen while the landscape behind it is
// exchanged. The exchange comes once, when it reaches the middle of the
// screen (so not at all while the train stands); the scenery-change flag
// falls when it has nearly left, and it goes off to the right.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class BgCangeScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BgCangeScript";
    static constexpr float kExchangeX = 0;
    static constexpr float kClearX = 25;
    static constexpr float kGoneX = 30;

    engine::ComponentRef<GameControllerScript> anotherScript;
    float speed_densha = 0;
    float fb01_speed = 1.6f;
    float fb01speed_ac = 1;
    int jikkou = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void GetValue();
    void CallFunction_bg2();
    void SetValue(int value);
};

}  // namespace trainride
