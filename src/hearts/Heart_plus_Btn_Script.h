#pragma once
// The heart button next to the heart count. A tap offers a rewarded video
// for 5 hearts, or, while the heart-button path is cooling down after a
// video paid out, says to wait; the choice follows the heart controller's
// flag at the moment of the tap. It also bounces whenever a heart arrives.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class heart_controller_Script;

class Heart_plus_Btn_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Heart_plus_Btn_Script";

    engine::ClipRef se;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ObjectRef canvas;
    engine::TemplateRef Heart_plus_0_j;
    engine::TemplateRef Heart_plus_0_e;
    engine::TemplateRef Heart_plus_1_j;
    engine::TemplateRef Heart_plus_1_e;
    engine::ComponentRef<heart_controller_Script> anotherScript;
    int ad_Timer = 0;
    engine::ComponentRef<engine::Animator> anim;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void Heart_pop();
    void GetValue();
};

}  // namespace trainride

// The two hold each other; whoever includes one gets both complete.
#include "hearts/heart_controller_Script.h"
