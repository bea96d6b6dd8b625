#pragma once
// A second way to top up for the specials: a heart button inside the special
// pop-up. A tap opens the special path's offer pop-up, or its cool-down
// pop-up while that path cools down after a video, and closes the pop-up it
// sits in. It judges by the cool-down as it was when its pop-up opened.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class Heart_plus_Btn2_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Heart_plus_Btn2_Script";

    engine::ObjectRef canvas;
    engine::TemplateRef Heart_plus_0_j2;
    engine::TemplateRef Heart_plus_0_e2;
    engine::TemplateRef Heart_plus_1_j;
    engine::TemplateRef Heart_plus_1_e;
    engine::ComponentRef<heart_controller_Script> anotherScript;
    engine::ComponentRef<GameControllerScript> anotherScript2;
    int ad_Timer2 = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void GetValue();
    void CallFunction();
};

}  // namespace trainride
