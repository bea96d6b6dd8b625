#pragma once
// The SP button, the way into the specials: it shows whether 5 hearts are
// there (its animation follows the count in every frame) and a tap opens the
// special pop-up with the four buy buttons. Buying a special removes it; the
// heart controller brings a new one 7 seconds after the special ends.
#include "hearts/heart_controller_Script.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

// The hearts a special costs: the SP button lights up from this count on.
inline constexpr int kSpecialPrice = 5;

class BTN_SP_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BTN_SP_Script";

    engine::ClipRef se;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ObjectRef canvas;
    engine::TemplateRef SP_pop_j;
    engine::TemplateRef SP_pop_e;
    int heart = 0;
    engine::ComponentRef<heart_controller_Script> anotherScript;
    engine::ComponentRef<engine::Animator> anim;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();

private:
    void showWhetherAffordable();

    engine::Animator::Parameter heartFull_{"heart_full"};  // set in every frame step
};

}  // namespace trainride
