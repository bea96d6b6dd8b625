#pragma once
// The tap target on every acorn: an acorn lies for 16 seconds; a tap pops it
// with a sound and takes it away 0.4 seconds later, and the first tap has
// one chance in four to earn a heart.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class donguri_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "donguri_tap";

    engine::ClipRef se;
    engine::TemplateRef heart_get;
    int ikkai2 = 0;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<heart_controller_Script> anotherScript;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onCreate() override;
    void onStart() override;

    void onClickAct();
    void CallFunction();

    engine::Routine jikansa1();
    engine::Routine jikansa2();
};

}  // namespace trainride
