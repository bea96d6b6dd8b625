#pragma once
// The dinosaur: a friendly one that walks leftwards along the far
// background at 5 units a second whatever the train does, then waits out of
// view for 100 to 199 seconds and sets out again from the right. It is
// never removed; this manager only moves it.
#include "platform/Component.h"
#include "platform/Scene.h"

namespace trainride {

class tyrano_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "tyrano_Script";
    static constexpr std::string_view kDinosaurTag = "tyrano";

    engine::TemplateRef tyrano;
    float fb_02_speed_ac = 1;
    int ikkai = 0;
    int machijikan = 0;
    float ichi_y_0 = 1.39f;
    float ichi_z_0 = 48;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onStart() override;
    void onFrame() override;

    engine::Routine jikansa1();

private:
    engine::Scene::Tag dinosaurTag_{kDinosaurTag};
};

}  // namespace trainride
