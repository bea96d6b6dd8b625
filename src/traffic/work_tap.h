#pragma once
// The tap target on every works vehicle: the first tap plays the vehicle's
// own sound and has one chance in 20 to earn a heart; later taps do nothing.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "traffic/work_Script.h"

namespace trainride {

class work_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "work_tap";

    engine::TemplateRef heart_get;
    int ikkai = 0;
    int ikkai2 = 0;
    engine::ComponentRef<work_Script> anotherScript;
    engine::ComponentRef<heart_controller_Script> anotherScript2;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onCreate() override;

    void onClickAct();
    void CallFunction();
    void CallFunction2();
};

}  // namespace trainride
