#pragma once
// A buy button of the special pop-up, one per special. It judges by the
// heart count and the special path's cool-down as they were when the pop-up
// opened: with 5 hearts or more a tap spends them and starts the special
// (its button and the one-minute timer); with fewer it offers a video on
// the special path, or says to wait while that path cools down. While a
// special runs, or once its hearts are spent, it only closes its pop-up.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"

namespace trainride {

class SP_PopUp_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SP_PopUp_Script";

    engine::ObjectRef canvas;
    engine::TemplateRef SP_item_BTN;
    engine::TemplateRef SP_Time;
    engine::ComponentRef<heart_controller_Script> anotherScript;
    int heart = 0;
    int ad_Timer2 = 0;
    engine::TemplateRef Heart_plus_0_j2_2;
    engine::TemplateRef Heart_plus_0_e2_2;
    engine::TemplateRef Heart_plus_1_j_2;
    engine::TemplateRef Heart_plus_1_e_2;

    void bind(engine::Binder& b) override;
    void onCreate() override;
    void onStart() override;

    void onClickAct();
    void GetValue();
    void SetValue(int value);
    void CallFunction();

private:
    bool specialCanStart() const;
    void offerTopUp();
    void buySpecial();
};

}  // namespace trainride
