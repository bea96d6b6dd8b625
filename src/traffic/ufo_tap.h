#pragma once
// The tap target on the UFO: a tap blows it up (the explosion removes
// itself), stops the hovering and always earns a heart.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "traffic/ufo_Script.h"

namespace trainride {

class ufo_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ufo_tap";

    engine::TemplateRef UFO_bakuha;
    engine::TemplateRef heart_get;
    engine::ComponentRef<ufo_Script> anotherScript;
    engine::ComponentRef<heart_controller_Script> anotherScript2;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onCreate() override;

    void onClickAct();
    void SetValue(int value);
    void GetValue();
    void CallFunction();
};

}  // namespace trainride
