#pragma once
// The tap target and the voice of the dinosaur: it roars once per walk, just
// after it sets out on the right; every tap sounds, and the first tap of the
// ride earns a heart.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "traffic/tyrano_Script.h"

namespace trainride {

class tyrano_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "tyrano_tap";

    engine::ClipRef se;
    engine::ClipRef se2;
    engine::TemplateRef heart_get;
    int ikkai = 0;
    int ikkai2 = 0;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<heart_controller_Script> anotherScript;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onCreate() override;
    void onFrame() override;

    void onClickAct();
    void CallFunction();

    engine::Routine jikansa();

private:
    engine::Scene::Tag dinosaurTag_{tyrano_Script::kDinosaurTag};
};

}  // namespace trainride
