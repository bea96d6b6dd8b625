#pragma once
// The tap target on every bus: a tap rings the bell, shows the stop-request
// sign for a second and may earn a heart (one chance in ten). The bus stop
// then comes in with the landscape; when the bus reaches it, the bus stands
// there with it until both have left on the right, and the stop goes back to
// its waiting place out of view on the left. Until then further taps are
// ignored.
#include "hearts/heart_controller_Script.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "ride/GameControllerScript.h"
#include "traffic/bus_Script.h"

namespace trainride {

class bus_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "bus_tap";
    static constexpr std::string_view kStopTag = "busStop";
    static constexpr std::string_view kSignTag = "tomari";
    static constexpr engine::Vec3 kStopWaitingPlace{-16.3f, -3.27f, 5};
    static constexpr engine::Vec3 kSignPlace{0, 0, 5};
    static constexpr double kSignSeconds = 1;
    static constexpr float kStopGoneAfter = 40;  // whole-unit x past which the stop is out of view
    static constexpr int kHeartChance = 10;

    engine::ClipRef se;
    engine::TemplateRef BusStop;
    engine::TemplateRef BusStopBtn;
    engine::TemplateRef heart_get;
    int tomaru = 0;
    int ikkai = 0;
    float bus = 0;
    float bus_stop = 0;
    float bus_ichi = 0;
    float stop_ichi = 0;
    float speed_densha = 0;
    float fb02_speed = 1.8f;
    float fb02speed_ac = 1;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<bus_Script> anotherScript;
    engine::ComponentRef<GameControllerScript> anotherScript2;
    engine::ComponentRef<heart_controller_Script> anotherScript3;

    void bind(engine::Binder& b) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void SetValue(int value);
    void GetValue();
    void GetValue2();
    void CallFunction();

    engine::Routine jikansa();

private:
    engine::GameObject& theStop();
    void scrollTheStop(engine::GameObject& stop) const;
    engine::Scene::Tag busTag_{bus_Script::kBusTag};
    engine::Scene::Tag stopTag_{kStopTag};
};

}  // namespace trainride
