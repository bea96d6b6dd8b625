#pragma once
// The tap target and drive of every tram. Relative to the road the tram
// always drives left, a little slower once it has passed x 2 and a little
// faster again from x 5 on, so that at the train's cruising speeds it sways
// alongside the train; slower trains leave it behind to the left, faster
// ones to the right. A tap makes it hop and ring.
#include "platform/Component.h"
#include "platform/SoundPlayer.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class tram_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "tram_tap";

    engine::ClipRef se;
    int migi_idou = 0;
    float speed_1 = 6.7f;
    float speed_2 = 6;
    float fb_02_speed = 1.8f;
    float fb_02_speed_ac = 1;
    float speed_densha = 0;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void GetValue();

    engine::Routine jikansa();

private:
    void drive(float ownSpeed);
};

}  // namespace trainride
