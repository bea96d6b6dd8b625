#pragma once
// The how-to button: opens page 1 of the how-to in the player's language
// under the canvas, with its tap sound and animation.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class howtoBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "howtoBtnScript";

    engine::TemplateRef howto_j;
    engine::TemplateRef howto_e;
    engine::ClipRef se;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<engine::Animator> anim;
    engine::ObjectRef canvas;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
};

}  // namespace trainride
