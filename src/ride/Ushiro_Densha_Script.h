#pragma once
// The train on the rear track, behind the player's train: a bullet train
// first, then conventional and bullet trains by turns, each from x -23 to
// x 50 against the player's direction of travel. It moves a fixed 0.2 per
// frame step on top of the landscape's own speed, so trains pass even while
// the player's train stands.
#include "platform/Component.h"
#include "platform/Scene.h"
#include "ride/GameControllerScript.h"

#include <vector>

namespace trainride {

class Ushiro_Densha_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Ushiro_Densha_Script";
    static constexpr float kTrackY = -0.8f;
    static constexpr float kTrackZ = 36;
    static constexpr float kEntryX = -23;
    static constexpr float kExitX = 50;
    // Added per frame step, not per second.
    static constexpr float kOwnStep = 0.2f;

    engine::ComponentRef<GameControllerScript> anotherScript;
    int densha_shitei = 0;
    float speed_densha = 0;
    float bg00_speed = 1.4f;
    float bg00speed_ac = 1;
    int ikkai2 = 0;
    int zairaisen_variation = 83;
    std::vector<engine::TemplateRef> zairaisen;
    int shinkansen_variation = 38;
    std::vector<engine::TemplateRef> shinkansen;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void Kirikae1();
    void Kirikae2();
    void GetValue();

private:
    void sendNext(const std::vector<engine::TemplateRef>& trains, int variation);
    engine::Scene::Tag trainTag_{"densha_1"};
};

}  // namespace trainride
