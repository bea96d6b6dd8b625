#pragma once
// The button generator: it rides with a set of buttons (it does not move by
// itself, so its template carries it inside or along with a rising button)
// and, the first time it rises above world height 1, has the ride
// controller create the next set. It fires once in its life.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class BTN_seisei final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BTN_seisei";
    // World height above which the next set is due.
    static constexpr float kFireAboveY = 1;

    engine::ComponentRef<GameControllerScript> anotherScript;
    int btn_on = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void CallFunction_btn_seisei();
};

}  // namespace trainride
