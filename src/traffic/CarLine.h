#pragma once
// What the two car lines share: each keeps exactly one car on the road,
// found by its tag in every frame step. A car drives left in the near lane
// or right in the far lane at the line's own speed against the road, which
// itself scrolls right with the landscape; when the car leaves the screen it
// is replaced by a new one drawn from the templates, facing the other way in
// the other lane. A left-driving car that the faster road carries off the
// right edge comes back in at the left, still driving left.
//
// The lines differ only in their tag, their own speed, their lanes and where
// their first car stands; each keeps its fields in its own class's order
// through bindLine, as the scene editor shows them.
#include "platform/Component.h"
#include "platform/Scene.h"
#include "ride/GameControllerScript.h"

#include <optional>
#include <string_view>
#include <vector>

namespace trainride {

class CarLine : public engine::Component {
public:
    // Where a car counts as gone: past -23 on the left, 23 on the right.
    static constexpr float kLeftEdge = -23;
    static constexpr float kRightEdge = 23;
    // A car carried off the right edge comes back here: a little inside the
    // left edge, so that the next step does not count it as gone.
    static constexpr float kComeBackX = -22;

    std::vector<engine::TemplateRef> car;
    int car_variation = 60;
    int car_shitei = 0;
    int migi_idou = 0;
    int ikkai = 0;
    int machijikan = 0;
    float speed_densha = 0;
    float fb_02_speed = 1.8f;
    float fb_02_speed_ac = 1;
    float fb_02_speed_ac_2 = 1;
    float ichi_y_0;
    float ichi_z_0;
    float ichi_y_1;
    float ichi_z_1;
    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void GetValue();
    engine::Routine jikansa1();
    engine::Routine jikansa2();

    std::string_view carTag() const { return line_.tag; }
    float ownSpeed() const { return line_.ownSpeed; }

protected:
    struct Lanes {
        float farY, farZ;    // right-driving cars
        float nearY, nearZ;  // left-driving cars
    };
    struct Line {
        std::string_view tag;
        float ownSpeed;  // units per second against the road
        Lanes lanes;
        // The first car's x; none: the x of the line's own object.
        std::optional<float> firstX;
    };
    explicit CarLine(const Line& line);

private:
    engine::Routine turnAround(bool toTheRight);
    void drawCar();
    engine::GameObject& placeCar(float x, float y, float z);
    // The car that has left leaves at the end of the frame; the next one
    // comes in at once.
    void replace(float x, float y, float z, bool facingRight);

    Line line_;
    engine::Scene::Tag carTag_{line_.tag};
};

}  // namespace trainride
