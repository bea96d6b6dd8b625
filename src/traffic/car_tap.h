#pragma once
// The tap target on every car: a tap plays the car's sound and makes it hop
// for a moment; the first tap on each car has one chance in 12 to earn a
// heart, shown just above the car.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class car_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "car_tap";
    static constexpr float kHop = 0.3f;
    static constexpr double kHopSeconds = 0.05;
    static constexpr int kHeartChance = 12;  // one in this many cars earns a heart

    engine::ClipRef se;
    engine::TemplateRef heart_get;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<heart_controller_Script> anotherScript;
    int ikkai2 = 0;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    void onClickAct();
    void CallFunction();

    engine::Routine jikansa();
};

}  // namespace trainride
