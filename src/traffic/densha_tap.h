#pragma once
// The tap target on every train: a new train pops in a little larger for a
// moment, a tap makes it hop and sound, and the first tap on each train has
// one chance in 20 to earn a heart.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class densha_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "densha_tap";

    engine::ClipRef se;
    engine::TemplateRef heart_get;
    int ikkai2 = 0;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<heart_controller_Script> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void CallFunction();

    engine::Routine jikansa0();
    engine::Routine jikansa();
};

}  // namespace trainride
