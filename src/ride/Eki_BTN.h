#pragma once
// The station button: a rising button whose one tap calls a station. The
// chime sounds, the station sets off from the far left with the gauge
// display, and the master controller button refuses mode changes until the
// station sequence releases it (Eki_Script).
//
// A tapped station button stops rising and stays where it was tapped while
// its tap animation plays, then it goes: left standing for good it would
// cover the column the later buttons rise through, and every station call
// would leave one more behind.
#include "ride/MasconBtnScript.h"
#include "ride/RisingButton.h"

namespace trainride {

class Eki_BTN final : public RisingButton {
public:
    static constexpr std::string_view kTypeName = "Eki_BTN";
    // How long a tapped station button stays before it goes.
    static constexpr float kTappedStaySeconds = 1;
    // Where a called station sets off.
    static constexpr engine::Vec3 kStationStart{-80, -1.708f, 37};

    engine::ComponentRef<GameControllerScript> anotherScript;
    engine::ComponentRef<MasconBtnScript> anotherScript2;
    engine::ObjectRef canvas;
    engine::ComponentRef<engine::Animator> anim;
    int btn_on = 0;
    float speed_densha = 0;
    engine::TemplateRef Ekisha;
    engine::TemplateRef Ekigage;
    engine::ClipRef pinpon;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void GetValue();
    void SetValue2(int value);
    void GetValue2();

private:
    void callStation();
    void stayThenGo();

    float tappedFor_ = 0;
};

}  // namespace trainride
