#pragma once
// Carries a tunnel over the train with layer fb01. The scenery-change flag
// falls once the tunnel has nearly passed (even if a background change that
// started later is still on its way), and the tunnel goes off to the right.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class tunnelScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "tunnelScript";
    static constexpr float kClearX = 15;
    static constexpr float kGoneX = 20;

    engine::ComponentRef<GameControllerScript> anotherScript;
    float speed_densha = 0;
    float fb01_speed = 1.6f;
    float fb01speed_ac = 1;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void GetValue();
    void SetValue(int value);
};

}  // namespace trainride
