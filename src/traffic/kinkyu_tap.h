#pragma once
// The tap target on every emergency vehicle: the first tap switches on the
// siren lights, sends the vehicle off at double speed and sounds its siren;
// that tap has one chance in 10 to earn a heart. Later taps do nothing.
#include "hearts/heart_controller_Script.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "traffic/kinkyu_Script.h"

namespace trainride {

class kinkyu_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "kinkyu_tap";

    engine::TemplateRef heart_get;
    int ikkai = 0;
    int ikkai2 = 0;
    engine::ComponentRef<engine::Animator> anim;
    engine::ComponentRef<kinkyu_Script> anotherScript;
    engine::ComponentRef<heart_controller_Script> anotherScript2;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onCreate() override;

    void onClickAct();
    void SetValue(int value);
    void CallFunction();
    void CallFunction2();
};

}  // namespace trainride
