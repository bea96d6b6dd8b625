#pragma once
// The emergency line: one fire engine, ambulance or police car on the road
// at a time, driving left in the near lane and then, after a pause out of
// view, right in the far lane, and so on. A tapped vehicle runs at twice its
// speed until it leaves; its siren plays on the line's own player, so it
// sounds to its end even when the vehicle has gone.
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "ride/GameControllerScript.h"

#include <vector>

namespace trainride {

class kinkyu_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "kinkyu_Script";
    static constexpr std::string_view kVehicleTag = "kinkyu";

    std::vector<engine::TemplateRef> car;
    engine::ClipRef se0;
    engine::ClipRef se1;
    engine::ClipRef se2;
    int car_variation = 3;
    int car_shitei = 0;
    int tap_kinkyu = 0;
    int migi_idou = 0;
    int ikkai = 0;
    int machijikan = 0;
    float speed_densha = 0;
    float fb_02_speed = 1.8f;
    float fb_02_speed_ac = 1;
    float fb_02_speed_ac_2 = 1;
    float fb_02_speed_ac_3 = 1;
    float fb_02_speed_ac_4 = 1;
    float ichi_y_0 = -2.65f;
    float ichi_z_0 = 14;
    float ichi_y_1 = -2.77f;
    float ichi_z_1 = 13;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onStart() override;
    void onFrame() override;

    int Tap_kinkyu() const { return tap_kinkyu; }
    void Tap_kinkyu(int value) { tap_kinkyu = value; }

    void tap_audio();
    void GetValue();

    engine::Routine jikansa1();
    engine::Routine jikansa2();

private:
    engine::Routine replaceAfterPause(engine::Vec3 at, bool mirrored, int nextDirection);
    void drawVehicle();
    void driveRight(engine::GameObject& vehicle, float x);
    void driveLeft(engine::GameObject& vehicle, float x);
    engine::Scene::Tag vehicleTag_{kVehicleTag};
};

}  // namespace trainride
