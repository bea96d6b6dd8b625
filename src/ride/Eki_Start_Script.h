#pragma once
// The start station, where every ride begins standing at the platform. Two
// seconds into the ride it lets go of the station hold; then it rolls away
// with the landscape and goes once it is off to the right.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class Eki_Start_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Eki_Start_Script";

    engine::ComponentRef<GameControllerScript> anotherScript;
    float speed_densha = 0;
    float bg00_speed = 1.4f;
    float bg00speed_ac = 1;
    int teishi = 0;
    int hassha_ikkai = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void GetValue();
    void CallFunction_Eki_Start();

private:
    engine::Routine densha_start();
};

}  // namespace trainride
