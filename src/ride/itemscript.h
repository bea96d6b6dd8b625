#pragma once
// Carries an item (or anything that should pass like one, such as a level
// crossing) across the screen with layer fb01, and removes it off to the
// right.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class itemscript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "itemscript";
    static constexpr float kGoneX = 20;

    engine::ComponentRef<GameControllerScript> anotherScript;
    float speed_densha = 0;
    float fb01_speed = 1.6f;
    float fb01speed_ac = 1;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void GetValue();
};

}  // namespace trainride
