#pragma once
// A called station. It comes in from the far left with the station layer,
// sounds its approach, and counts the gauge down in steps tested against its
// x of the previous frame step (open intervals, so a station that jumps
// across a whole step in one frame skips the rest of the count).
//
// In automatic mode it brakes the train from its first frame step (station
// hold set), stops it at the stopping point with the door sound, lets the
// master controller button switch modes again, and 2 seconds later ends the
// hold with the bell. In master-controller mode it only scrolls past: the
// child stops the train with the lever, or not, and the mode block ends once
// the station is past x 15. It goes once it is off to the right.
#include "platform/Component.h"
#include "platform/SoundPlayer.h"
#include "ride/Eki_gage.h"
#include "ride/GameControllerScript.h"
#include "ride/MasconBtnScript.h"

namespace trainride {

class Eki_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Eki_Script";
    // Where the train stops, where the mode block ends in master-controller
    // mode, and where a station is gone (world x).
    static constexpr float kStopX = 2;
    static constexpr float kReleaseX = 15;
    static constexpr float kGoneX = 30;
    // From the stop to the end of the station hold.
    static constexpr double kDepartureWaitSeconds = 2;

    engine::ComponentRef<GameControllerScript> anotherScript;
    engine::ComponentRef<MasconBtnScript> anotherScript2;
    engine::ComponentRef<Eki_gage> anotherScript3;
    float speed_densha = 0;
    float bg00_speed = 1.4f;
    float bg00speed_ac = 1;
    float ekisha_x = 0;
    float mascon_mode = 0;
    int teishi = 0;
    int hassha_ikkai = 0;
    int gage_ikkai = 0;
    engine::ClipRef door;
    engine::ClipRef bell;
    int ikkai = 0;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void GetValue();
    void GetValue2();
    void GetValue3();
    void SetValue(int value);
    void SetValue3(int value);
    void CallFunction_Down_Eki();
    void CallFunction_Eki_stop();
    void CallFunction_Eki_Start();

private:
    void stepTheGauge();
    void stopAndDepart(float x);
    void move();
    engine::Routine densha_start();
};

}  // namespace trainride
