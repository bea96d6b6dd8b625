#pragma once
// The bus line: one bus at a time on the front lane of the road, always
// driving left, 5 units a second against the road. While the road runs
// right faster than that the bus is held just out of view on the right.
// When its stop is requested and it reaches the bus stop it stands there,
// its animation paused, scrolling with the landscape, until it has left on
// the right. A bus that has passed the left edge is replaced 10 to 29
// seconds later by a new one, out of view on the right.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "ride/GameControllerScript.h"

#include <vector>

namespace trainride {

class bus_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "bus_Script";
    static constexpr std::string_view kBusTag = "bus";
    static constexpr float kOwnSpeed = 5;      // units per second against the road
    static constexpr float kLeftEdge = -23;    // past it the bus is gone
    static constexpr float kRightEdge = 40;    // past it the bus is out of view
    static constexpr float kHoldX = 39;        // where a bus waits for a slower train
    static constexpr int kFirstWait = 10;      // seconds before the next bus: 10..29
    static constexpr int kLastWaitAfter = 30;

    std::vector<engine::TemplateRef> car;
    int car_variation = 3;
    int car_shitei = 0;
    int tomaru = 0;
    int ikkai = 0;
    int machijikan = 0;
    float speed_densha = 0;
    float fb_02_speed = 1.8f;
    float fb_02_speed_ac = 1;
    float bus = 0;
    engine::ComponentRef<engine::Animator> anim;
    float ichi_y_0 = -3.23f;
    float ichi_z_0 = 7;
    float ichi_y_1 = -3.23f;
    float ichi_z_1 = 7;
    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    // 0: the bus drives; 2: it stands at the bus stop.
    int Tomaru() const { return tomaru; }
    void Tomaru(int value) { tomaru = value; }

    void GetValue();
    engine::Routine jikansa1();

private:
    void drive(engine::GameObject& current);
    void standAtTheStop(engine::GameObject& current);
    void drawBus();
    engine::Scene::Tag busTag_{kBusTag};
};

}  // namespace trainride
