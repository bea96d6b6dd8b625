#pragma once
// The maker's-apps button: opens the maker's top page, at once or, with
// `oyanogate_on` set (or every link put behind the gate by the parents),
// through the parental gate panel.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class MofuraApplink_BtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MofuraApplink_BtnScript";

    bool oyanogate_on = false;
    engine::ClipRef se;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::TemplateRef MOFURA_Gate;
    engine::ObjectRef canvas;
    engine::ComponentRef<engine::Animator> anim;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void OnClickAct();
};

}  // namespace trainride
