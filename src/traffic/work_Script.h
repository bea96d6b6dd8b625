#pragma once
// The works line: one of ten works vehicles crawling rightwards along the
// rearmost lane, at 2 units a second against the road, so that it crosses
// the screen even while the train stands. After it has left on the right the
// next one comes in on the left, 0 to 9 seconds later.
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "ride/GameControllerScript.h"

#include <vector>

namespace trainride {

class work_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "work_Script";
    static constexpr std::string_view kVehicleTag = "work";

    std::vector<engine::TemplateRef> car;
    engine::ClipRef se0;
    engine::ClipRef se1;
    engine::ClipRef se2;
    engine::ClipRef se3;
    engine::ClipRef se4;
    engine::ClipRef se5;
    engine::ClipRef se6;
    engine::ClipRef se7;
    engine::ClipRef se8;
    engine::ClipRef se9;
    int car_variation = 10;
    int car_shitei = 0;
    int ikkai = 0;
    int machijikan = 0;
    float speed_densha = 0;
    float fb_02_speed = 1.8f;
    float fb_02_speed_ac = 1;
    float ichi_y_1 = -2.05f;
    float ichi_z_1 = 20;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onStart() override;
    void onFrame() override;

    void tap_audio();
    void GetValue();

    engine::Routine jikansa2();

private:
    void drawVehicle();
    engine::Scene::Tag vehicleTag_{kVehicleTag};
};

}  // namespace trainride
