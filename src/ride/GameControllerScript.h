#pragma once
// The ride controller on "BgController": the train speed that everything in
// the ride multiplies by its own factor, the driving mode, the landscape of
// eight parallax layers under a fixed sky, the train on the track and the
// speed gauge. Every other component of the ride finds it here by name.
//
// The speed changes in fixed steps per frame step (cruising and the lever
// zones alike), never scaled by the frame time, and in single precision:
// the cruising and lever limits are tuned to where float sums land.
//
// It also changes what is on screen: the train on the track (four types, a
// random train of the type, never the same index twice in a row unless the
// redraw repeats it), the landscape behind the background-change mover with
// the effects of the new background, and the braking, stop and departure at
// a called station.
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace trainride {

class GameControllerScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameControllerScript";
    static constexpr int kButtonCount = 26;

    engine::ObjectRef canvas;
    engine::ObjectRef Test_Text_Obj;
    engine::TemplateRef mascon_j;
    engine::TemplateRef mascon_e;
    engine::TemplateRef howto_e;
    engine::TemplateRef howto_j;
    float speed_densha = 1;
    float MaxSpeedSetting = 6;
    float zairaisen_SpeedSetting = 2;
    float shinkansen_SpeedSetting = 6;
    int densha_serect = 0;
    int densha_shitei = 0;
    int bg_kirikae = 0;
    engine::TemplateRef bgchange;
    float mascon_mode = 0;
    engine::ComponentRef<engine::Animator> Speed_anim;
    engine::ComponentRef<engine::Animator> animator;
    int shuppatsu_shinkou = 0;
    engine::TemplateRef Ekisha;
    engine::TemplateRef SakuraObject;
    engine::TemplateRef YukiObject;
    engine::TemplateRef iruka2;
    engine::TemplateRef iruka4;
    engine::TemplateRef jetObject;
    int zairaisen_variation = 83;
    std::vector<engine::TemplateRef> zairaisen;
    int shinkansen_variation = 38;
    std::vector<engine::TemplateRef> shinkansen;
    int linear_variation = 12;
    std::vector<engine::TemplateRef> linear;
    int sl_variation = 5;
    std::vector<engine::TemplateRef> sl;
    std::vector<engine::TemplateRef> btn;
    engine::ClipRef bell;
    engine::ClipRef pop;
    engine::ClipRef pui;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    int big_reset = 0;
    int tunnel_set = 0;
    float bg05_speed = 0.1f;
    float bg04_speed = 0.2f;
    float bg03_speed = 0.4f;
    float bg02_speed = 0.7f;
    float bg01_speed = 1;
    float bg00_speed = 1.4f;
    float fb01_speed = 1.6f;
    float fb02_speed = 1.8f;
    float bg05speed_ac = 1;
    float bg04speed_ac = 1;
    float bg03speed_ac = 1;
    float bg02speed_ac = 1;
    float bg01speed_ac = 1;
    float bg00speed_ac = 1;
    float fb01speed_ac = 1;
    float fb02speed_ac = 1;
    std::vector<engine::TemplateRef> bg_5_1_kirikae;
    std::vector<engine::TemplateRef> bg_5_2_kirikae;
    std::vector<engine::TemplateRef> bg_4_1_kirikae;
    std::vector<engine::TemplateRef> bg_4_2_kirikae;
    std::vector<engine::TemplateRef> bg_3_1_kirikae;
    std::vector<engine::TemplateRef> bg_3_2_kirikae;
    std::vector<engine::TemplateRef> bg_2_1_kirikae;
    std::vector<engine::TemplateRef> bg_2_2_kirikae;
    std::vector<engine::TemplateRef> bg_1_1_kirikae;
    std::vector<engine::TemplateRef> bg_1_2_kirikae;
    std::vector<engine::TemplateRef> bg_00_1_kirikae;
    std::vector<engine::TemplateRef> bg_00_2_kirikae;
    std::vector<engine::TemplateRef> fb_1_1_kirikae;
    std::vector<engine::TemplateRef> fb_1_2_kirikae;
    std::vector<engine::TemplateRef> fb_2_1_kirikae;
    std::vector<engine::TemplateRef> fb_2_2_kirikae;
    std::vector<engine::TemplateRef> sora_kirikae;

    void bind(engine::Binder& b) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    float Speed_densha() const { return speed_densha; }
    void Speed_densha(float v) { speed_densha = v; }
    float Mascon_mode() const { return mascon_mode; }
    void Mascon_mode(float v) { mascon_mode = v; }
    int Bg_kirikae() const { return bg_kirikae; }
    void Bg_kirikae(int v) { bg_kirikae = v; }
    int Shuppatsu_shinkou() const { return shuppatsu_shinkou; }
    void Shuppatsu_shinkou(int v) { shuppatsu_shinkou = v; }
    int Big_reset() const { return big_reset; }
    void Big_reset(int v) { big_reset = v; }
    int Tunnel_set() const { return tunnel_set; }
    void Tunnel_set(int v) { tunnel_set = v; }

    void popup_open_se();
    void popup_close_se();
    void Btn_seisei();

    // The lever zones' steps, one per call (brake 2 and 1, power 1 to 3).
    void Speed_Down_2();
    void Speed_Down_1();
    void Speed_Up_1();
    void Speed_Up_2();
    void Speed_Up_3();

    // A called station: one braking step of the approach, the stop, the end
    // of the station hold.
    void Speed_Down_Eki();
    void Eki_stop();
    void Eki_Start();

    // The train on the track replaced by a random train of a type.
    void zairaisen_henkou();
    void shinkansen_henkou();
    void linear_henkou();
    void sl_henkou();

    // A background change: the mover sets off (bg_kirikae already holds the
    // new background); when it reaches the middle of the screen it calls
    // for the rebuild of the landscape and its effects.
    void Bg_henkou();
    void Bg_henkou2();

    // The status line as the frame step writes it.
    void writeStatusLine(std::string& out) const;

private:
    struct TrainType;
    void placeFirstTrain();
    void buildLandscape(float secondTileX);
    void switchTrain(const TrainType& type);
    void clearLandscape();
    void startBackgroundEffects();
    engine::Routine jikansa_iruka2();
    engine::Routine jikansa_iruka4();
    engine::Routine jikansa_jet();
    void updateSpeedGauge();
    void updateLayerSpeeds();
    void updateTrainAnimation();
    void scrollLayers();
    void brake(float step);
    void power(float step, float below);
    // The layers' tiles' tags, looked up in every frame step: two a layer.
    using LayerTags = engine::Scene::Tags<16>;
    static LayerTags layerTags();

    // The values the status line was last written from: it is written again
    // only when one of them changes.
    struct StatusValues {
        int zairaisen = -1, shinkansen = -1, shitei = -1;
        float mascon = -1;
        int bg = -1, shuppatsu = -1;
        float speed = -1;
        bool operator==(const StatusValues&) const = default;
    };
    StatusValues statusValues_;
    std::string statusLine_;
    engine::Scene::Tag trainTag_{"densha_0"};
    engine::ObjectRef animatedTrain_;  // the train whose animator `animator` is
    LayerTags layerTags_ = layerTags();
    // The speed gauge's parameter for each band, set in every frame step of
    // the master controller's mode.
    std::array<engine::Animator::Parameter, 7> gaugeLevels_{
        engine::Animator::Parameter("Speed_0"), engine::Animator::Parameter("Speed_1"),
        engine::Animator::Parameter("Speed_2"), engine::Animator::Parameter("Speed_3"),
        engine::Animator::Parameter("Speed_4"), engine::Animator::Parameter("Speed_5"),
        engine::Animator::Parameter("Speed_6")};
};

}  // namespace trainride
