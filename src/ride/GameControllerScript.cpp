#include "ride/GameControllerScript.h"

#include "app/LocalizationController.h"
#include "platform/Engine.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "ride/RideLookups.h"

#include <array>
#include <limits>
#include <utility>

namespace trainride {

namespace {

using TileArray = std::vector<engine::TemplateRef> GameControllerScript::*;
using SpeedField = float GameControllerScript::*;

// One parallax layer: two tiles side by side that scroll toward +x and jump
// back by the other tile's offset when they reach the wrap width, so that
// they stay joined edge to edge.
struct Layer {
    std::string_view tag1;
    std::string_view tag2;
    TileArray tiles1;
    TileArray tiles2;
    SpeedField baseSpeed;
    SpeedField currentSpeed;
    float y;
    float z;
    float wrap;
};

// Back to front. The nearest layer is a hair narrower than the others.
constexpr std::array<Layer, 8> kLayers{{
    {"bg05_1", "bg05_2", &GameControllerScript::bg_5_1_kirikae, &GameControllerScript::bg_5_2_kirikae,
     &GameControllerScript::bg05_speed, &GameControllerScript::bg05speed_ac, 0.6f, 60, 31.97f},
    {"bg04_1", "bg04_2", &GameControllerScript::bg_4_1_kirikae, &GameControllerScript::bg_4_2_kirikae,
     &GameControllerScript::bg04_speed, &GameControllerScript::bg04speed_ac, -0.74f, 55, 31.97f},
    {"bg03_1", "bg03_2", &GameControllerScript::bg_3_1_kirikae, &GameControllerScript::bg_3_2_kirikae,
     &GameControllerScript::bg03_speed, &GameControllerScript::bg03speed_ac, -0.74f, 50, 31.97f},
    {"bg02_1", "bg02_2", &GameControllerScript::bg_2_1_kirikae, &GameControllerScript::bg_2_2_kirikae,
     &GameControllerScript::bg02_speed, &GameControllerScript::bg02speed_ac, -0.74f, 45, 31.97f},
    {"bg01_1", "bg01_2", &GameControllerScript::bg_1_1_kirikae, &GameControllerScript::bg_1_2_kirikae,
     &GameControllerScript::bg01_speed, &GameControllerScript::bg01speed_ac, -0.74f, 40, 31.97f},
    {"bg00_1", "bg00_2", &GameControllerScript::bg_00_1_kirikae, &GameControllerScript::bg_00_2_kirikae,
     &GameControllerScript::bg00_speed, &GameControllerScript::bg00speed_ac, -0.7f, 35, 31.97f},
    {"fb01_1", "fb01_2", &GameControllerScript::fb_1_1_kirikae, &GameControllerScript::fb_1_2_kirikae,
     &GameControllerScript::fb01_speed, &GameControllerScript::fb01speed_ac, -0.74f, 30, 31.97f},
    {"fb02_1", "fb02_2", &GameControllerScript::fb_2_1_kirikae, &GameControllerScript::fb_2_2_kirikae,
     &GameControllerScript::fb02_speed, &GameControllerScript::fb02speed_ac, -1.67f, 25, 31.96f},
}};

constexpr engine::Vec3 kSkyPlace{0, -0.7f, 65};
constexpr engine::Vec3 kTrainPlace{0.9f, -0.8f, 32.5f};
constexpr engine::Vec3 kStartStationPlace{2, -1.708f, 37};
// Tile 2 starts one wrap width to the left of tile 1. A rebuilt landscape
// puts it a hair further out; tile 1's first wrap closes the pair again.
constexpr float kSecondTileX = -31.97f;
constexpr float kRebuiltSecondTileX = -31.98f;
// The background-change mover sets off from the left, in front of layer fb01.
constexpr engine::Vec3 kMoverStart{-30, -1.68f, 29};
// Dolphins and jets come a while after the landscape they belong to.
constexpr double kEffectDelaySeconds = 5;
// One braking step of a station approach.
constexpr float kStationBrakeStep = 0.0001f;

// The gauge's bands: above `low` and below `high` (open limits) the float
// "Speed_<n+1>" is set to 0, then "Speed_<n>" to n, for band n. The lowest
// band has no lower limit; the top band clears nothing. A speed exactly on
// a limit, or at 6 and above, leaves the gauge as it was.
struct GaugeBand {
    double low;
    double high;
};

constexpr std::array<GaugeBand, 7> kGaugeBands{{
    {-std::numeric_limits<double>::infinity(), 0.1},
    {0.1, 1},
    {1, 2},
    {2, 3},
    {3, 4},
    {4, 5},
    {5, 6},
}};

}  // namespace

// One train type: where its trains come from, the speed it runs at in
// automatic mode, the log prefix of a redrawn index, and whether the old
// train goes before the draw (it makes no difference anyone can see).
struct GameControllerScript::TrainType {
    std::vector<engine::TemplateRef> GameControllerScript::*trains;
    int GameControllerScript::*variation;
    float GameControllerScript::*automaticSpeed;
    const char* redrawPrefix;
    bool removeBeforeDraw;
};

void GameControllerScript::bind(engine::Binder& b) {
    b.field("canvas", canvas);
    b.field("Test_Text_Obj", Test_Text_Obj);
    b.field("mascon_j", mascon_j);
    b.field("mascon_e", mascon_e);
    b.field("howto_e", howto_e);
    b.field("howto_j", howto_j);
    b.field("speed_densha", speed_densha);
    b.field("MaxSpeedSetting", MaxSpeedSetting);
    b.field("zairaisen_SpeedSetting", zairaisen_SpeedSetting);
    b.field("shinkansen_SpeedSetting", shinkansen_SpeedSetting);
    b.field("densha_serect", densha_serect);
    b.field("densha_shitei", densha_shitei);
    b.field("bg_kirikae", bg_kirikae);
    b.field("bgchange", bgchange);
    b.field("mascon_mode", mascon_mode);
    b.field("Speed_anim", Speed_anim);
    b.field("animator", animator);
    b.field("shuppatsu_shinkou", shuppatsu_shinkou);
    b.field("Ekisha", Ekisha);
    b.field("SakuraObject", SakuraObject);
    b.field("YukiObject", YukiObject);
    b.field("iruka2", iruka2);
    b.field("iruka4", iruka4);
    b.field("jetObject", jetObject);
    b.field("zairaisen_variation", zairaisen_variation);
    b.field("zairaisen", zairaisen);
    b.field("shinkansen_variation", shinkansen_variation);
    b.field("shinkansen", shinkansen);
    b.field("linear_variation", linear_variation);
    b.field("linear", linear);
    b.field("sl_variation", sl_variation);
    b.field("sl", sl);
    b.field("btn", btn);
    b.field("bell", bell);
    b.field("pop", pop);
    b.field("pui", pui);
    b.field("audioSource", audioSource);
    b.field("big_reset", big_reset);
    b.field("tunnel_set", tunnel_set);
    b.field("bg05_speed", bg05_speed);
    b.field("bg04_speed", bg04_speed);
    b.field("bg03_speed", bg03_speed);
    b.field("bg02_speed", bg02_speed);
    b.field("bg01_speed", bg01_speed);
    b.field("bg00_speed", bg00_speed);
    b.field("fb01_speed", fb01_speed);
    b.field("fb02_speed", fb02_speed);
    b.field("bg05speed_ac", bg05speed_ac);
    b.field("bg04speed_ac", bg04speed_ac);
    b.field("bg03speed_ac", bg03speed_ac);
    b.field("bg02speed_ac", bg02speed_ac);
    b.field("bg01speed_ac", bg01speed_ac);
    b.field("bg00speed_ac", bg00speed_ac);
    b.field("fb01speed_ac", fb01speed_ac);
    b.field("fb02speed_ac", fb02speed_ac);
    b.field("bg_5_1_kirikae", bg_5_1_kirikae);
    b.field("bg_5_2_kirikae", bg_5_2_kirikae);
    b.field("bg_4_1_kirikae", bg_4_1_kirikae);
    b.field("bg_4_2_kirikae", bg_4_2_kirikae);
    b.field("bg_3_1_kirikae", bg_3_1_kirikae);
    b.field("bg_3_2_kirikae", bg_3_2_kirikae);
    b.field("bg_2_1_kirikae", bg_2_1_kirikae);
    b.field("bg_2_2_kirikae", bg_2_2_kirikae);
    b.field("bg_1_1_kirikae", bg_1_1_kirikae);
    b.field("bg_1_2_kirikae", bg_1_2_kirikae);
    b.field("bg_00_1_kirikae", bg_00_1_kirikae);
    b.field("bg_00_2_kirikae", bg_00_2_kirikae);
    b.field("fb_1_1_kirikae", fb_1_1_kirikae);
    b.field("fb_1_2_kirikae", fb_1_2_kirikae);
    b.field("fb_2_1_kirikae", fb_2_1_kirikae);
    b.field("fb_2_2_kirikae", fb_2_2_kirikae);
    b.field("sora_kirikae", sora_kirikae);
    b.operation("popup_open_se", [this] { popup_open_se(); });
    b.operation("popup_close_se", [this] { popup_close_se(); });
    b.operation("Btn_seisei", [this] { Btn_seisei(); });
    b.operation("Speed_Up_1", [this] { Speed_Up_1(); });
    b.operation("Speed_Up_2", [this] { Speed_Up_2(); });
    b.operation("Speed_Up_3", [this] { Speed_Up_3(); });
    b.operation("Speed_Down_1", [this] { Speed_Down_1(); });
    b.operation("Speed_Down_2", [this] { Speed_Down_2(); });
    b.operation("Speed_Down_Eki", [this] { Speed_Down_Eki(); });
    b.operation("Eki_stop", [this] { Eki_stop(); });
    b.operation("Eki_Start", [this] { Eki_Start(); });
    b.operation("zairaisen_henkou", [this] { zairaisen_henkou(); });
    b.operation("shinkansen_henkou", [this] { shinkansen_henkou(); });
    b.operation("linear_henkou", [this] { linear_henkou(); });
    b.operation("sl_henkou", [this] { sl_henkou(); });
    b.operation("Bg_henkou", [this] { Bg_henkou(); });
    b.operation("Bg_henkou2", [this] { Bg_henkou2(); });
}

// --- creation and start ---

void GameControllerScript::onCreate() {
    speed_densha = 0;
    const bool japanese = sceneIsJapanese(scene());
    // The master controller button first, then the how-to pop-up over it; the
    // button's own start step puts the ride into master-controller mode.
    scene().instantiate(japanese ? mascon_j : mascon_e, *canvas);
    scene().instantiate(japanese ? howto_j : howto_e, *canvas);
}

void GameControllerScript::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    audioSource->playOnce(bell);
    placeFirstTrain();
    scene().instantiate(Ekisha, kStartStationPlace);
    buildLandscape(kSecondTileX);
    Speed_anim.set(&scene().objectNamed("speed_Gage").component<engine::Animator>());
    Btn_seisei();
}

void GameControllerScript::placeFirstTrain() {
    // A ride always begins with a conventional-line train.
    densha_shitei = engine().random().range(0, zairaisen_variation);
    scene().instantiate(zairaisen.at(std::size_t(densha_shitei)), kTrainPlace);
    densha_serect = densha_shitei;
}

void GameControllerScript::buildLandscape(float secondTileX) {
    const auto entry = std::size_t(bg_kirikae);
    for (const Layer& layer : kLayers) {
        scene().instantiate((this->*layer.tiles1).at(entry), engine::Vec3{0, layer.y, layer.z});
        scene().instantiate((this->*layer.tiles2).at(entry), engine::Vec3{secondTileX, layer.y, layer.z});
    }
    scene().instantiate(sora_kirikae.at(entry), kSkyPlace);
}

void GameControllerScript::Btn_seisei() {
    for (std::size_t i = 0; i < std::size_t(kButtonCount); ++i) scene().instantiate(btn.at(i), *canvas);
}

// --- every frame ---

void GameControllerScript::onFrame() {
    engine::Text& status = Test_Text_Obj->component<engine::Text>();
    const StatusValues now{zairaisen_variation, shinkansen_variation, densha_shitei, mascon_mode,
                           bg_kirikae,          shuppatsu_shinkou,    speed_densha};
    if (!(now == statusValues_) || status.text != statusLine_) {
        statusValues_ = now;
        writeStatusLine(statusLine_);
        status.text.assign(statusLine_);
    }
    if (mascon_mode == 0 && shuppatsu_shinkou == 0 && speed_densha < zairaisen_SpeedSetting) speed_densha += 0.01f;
    if (mascon_mode == 1) updateSpeedGauge();
    updateLayerSpeeds();
    updateTrainAnimation();
    scrollLayers();
}

// Written into a buffer that lives as long as the controller, so that a
// frame allocates nothing once the line has been as long as it gets.
void GameControllerScript::writeStatusLine(std::string& out) const {
    out.clear();
    out.append("在来線：").append(std::to_string(zairaisen_variation));
    out.append("/新幹線：").append(std::to_string(shinkansen_variation));
    out.append("/電車指定：").append(std::to_string(densha_shitei));
    out.append("/マスコン：").append(engine::formatFloat(mascon_mode));
    out.append("/BG：").append(std::to_string(bg_kirikae));
    out.append("/出発進行：").append(std::to_string(shuppatsu_shinkou));
    out.append("速度：").append(engine::formatFloat(speed_densha));
}

void GameControllerScript::updateSpeedGauge() {
    // The limits are compared in double precision: a float 0.1 lies above 0.1.
    const double s = speed_densha;
    for (std::size_t n = 0; n < kGaugeBands.size(); ++n) {
        if (!(kGaugeBands[n].low < s && s < kGaugeBands[n].high)) continue;
        if (n + 1 < kGaugeBands.size()) Speed_anim->setFloat(gaugeLevels_[n + 1], 0);
        Speed_anim->setFloat(gaugeLevels_[n], float(n));
    }
}

GameControllerScript::LayerTags GameControllerScript::layerTags() {
    std::array<std::string_view, 2 * kLayers.size()> texts;
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        texts[2 * i] = kLayers[i].tag1;
        texts[2 * i + 1] = kLayers[i].tag2;
    }
    return LayerTags(texts);
}

void GameControllerScript::updateLayerSpeeds() {
    for (const Layer& layer : kLayers) this->*layer.currentSpeed = this->*layer.baseSpeed * speed_densha;
}

void GameControllerScript::updateTrainAnimation() {
    // Looked up every frame: a train-type switch replaces the train without
    // notice. Its animator is looked for again only on another train.
    engine::GameObject& train = scene().objectWithTag(trainTag_);
    if (animatedTrain_.get() != &train || !animator) {
        animator.set(&train.component<engine::Animator>());
        animatedTrain_ = engine::ObjectRef(&train);
    }
    animator->speed = speed_densha > 0 ? 1.0f : 0.0f;
}

void GameControllerScript::scrollLayers() {
    const float dt = deltaTime();
    engine::Scene& s = scene();
    // By tag in every frame step, so that replaced tiles are picked up (the
    // scene keeps what it found until tiles come or go). Moving tiles finds
    // no tag anew, so all are found at once; a missing one is reported when
    // its layer's turn comes, the layers before it moved.
    const auto& tiles = s.findWithTags(layerTags_);
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        const Layer& layer = kLayers[i];
        engine::GameObject& tile1 = tiles[2 * i] ? *tiles[2 * i] : s.objectWithTag(layerTags_.text(2 * i));
        engine::GameObject& tile2 = tiles[2 * i + 1] ? *tiles[2 * i + 1] : s.objectWithTag(layerTags_.text(2 * i + 1));
        const float move = this->*layer.currentSpeed * dt;
        tile1.translate({move, 0, 0});
        tile2.translate({move, 0, 0});
        if (tile1.position().x >= layer.wrap) tile1.setPosition({tile2.position().x - layer.wrap, layer.y, layer.z});
        if (tile2.position().x >= layer.wrap) tile2.setPosition({tile1.position().x - layer.wrap, layer.y, layer.z});
    }
}

// --- sounds ---

void GameControllerScript::popup_open_se() { audioSource->playOnce(pop); }
void GameControllerScript::popup_close_se() { audioSource->playOnce(pui); }

// --- speed steps ---

void GameControllerScript::brake(float step) {
    if (speed_densha > 0) {
        speed_densha -= step;
        if (speed_densha < 0) speed_densha = 0;
    }
}

void GameControllerScript::power(float step, float below) {
    if (speed_densha < below && speed_densha <= MaxSpeedSetting) speed_densha += step;
}

void GameControllerScript::Speed_Down_2() { brake(0.02f); }
void GameControllerScript::Speed_Down_1() { brake(0.004f); }
void GameControllerScript::Speed_Up_1() { power(0.005f, 2); }
void GameControllerScript::Speed_Up_2() { power(0.01f, 4); }

void GameControllerScript::Speed_Up_3() {
    if (speed_densha <= MaxSpeedSetting) speed_densha += 0.03f;
}

// --- stations ---

void GameControllerScript::Speed_Down_Eki() {
    // A faster train arrives at cruising speed; the hold keeps cruising from
    // pulling the speed back up while it brakes.
    if (speed_densha > zairaisen_SpeedSetting) speed_densha = zairaisen_SpeedSetting;
    if (speed_densha > 0) {
        log("減速してるの？");
        shuppatsu_shinkou = 1;
        brake(kStationBrakeStep);
    }
}

void GameControllerScript::Eki_stop() {
    log("駅停車");
    speed_densha = 0;
}

void GameControllerScript::Eki_Start() { shuppatsu_shinkou = 0; }

// --- the train on the track ---

void GameControllerScript::zairaisen_henkou() {
    switchTrain({&GameControllerScript::zairaisen, &GameControllerScript::zairaisen_variation,
                 &GameControllerScript::zairaisen_SpeedSetting, "2回目", false});
}

void GameControllerScript::shinkansen_henkou() {
    switchTrain({&GameControllerScript::shinkansen, &GameControllerScript::shinkansen_variation,
                 &GameControllerScript::shinkansen_SpeedSetting, "3回目", true});
}

void GameControllerScript::linear_henkou() {
    switchTrain({&GameControllerScript::linear, &GameControllerScript::linear_variation,
                 &GameControllerScript::shinkansen_SpeedSetting, "3回目", true});
}

void GameControllerScript::sl_henkou() {
    switchTrain({&GameControllerScript::sl, &GameControllerScript::sl_variation,
                 &GameControllerScript::zairaisen_SpeedSetting, "2回目", false});
}

void GameControllerScript::switchTrain(const TrainType& type) {
    big_reset = 0;
    if (type.removeBeforeDraw) destroyFirstWithTag(scene(), "densha_0");
    // The previous index counts whatever its type was.
    const Draw draw = drawAvoidingRepeat(engine().random(), this->*type.variation, densha_serect);
    densha_shitei = draw.value;
    if (!type.removeBeforeDraw) destroyFirstWithTag(scene(), "densha_0");
    scene().instantiate((this->*type.trains).at(std::size_t(densha_shitei)), kTrainPlace);
    densha_serect = densha_shitei;
    // In master-controller mode the child's lever keeps the speed.
    if (mascon_mode == 0) speed_densha = this->*type.automaticSpeed;
    log((draw.redrawn ? type.redrawPrefix : "1回目") + std::to_string(densha_shitei));
}

// --- the landscape ---

void GameControllerScript::Bg_henkou() { scene().instantiate(bgchange, kMoverStart); }

void GameControllerScript::Bg_henkou2() {
    clearLandscape();
    buildLandscape(kRebuiltSecondTileX);
    startBackgroundEffects();
}

void GameControllerScript::clearLandscape() {
    for (const Layer& layer : kLayers) {
        destroyFirstWithTag(scene(), layer.tag1);
        destroyFirstWithTag(scene(), layer.tag2);
    }
    destroyFirstWithTag(scene(), "sora");
}

void GameControllerScript::startBackgroundEffects() {
    // Blossom and snow belong to their background: every copy goes when the
    // landscape changes to another one (a rebuild for the same background
    // adds a copy, so there may be more than one).
    if (bg_kirikae == 1) scene().instantiate(SakuraObject);
    else destroyAllWithTag(scene(), "sakura");
    if (bg_kirikae == 2) startRoutine(jikansa_iruka2());
    if (bg_kirikae == 4) startRoutine(jikansa_iruka4());
    if (bg_kirikae == 3) scene().instantiate(YukiObject);
    else destroyAllWithTag(scene(), "yuki");
    if (bg_kirikae == 0 || bg_kirikae == 5 || bg_kirikae == 7) startRoutine(jikansa_jet());
}

engine::Routine GameControllerScript::jikansa_iruka2() {
    co_await engine::seconds(kEffectDelaySeconds);
    scene().instantiate(iruka2);
}

engine::Routine GameControllerScript::jikansa_iruka4() {
    co_await engine::seconds(kEffectDelaySeconds);
    scene().instantiate(iruka4);
}

engine::Routine GameControllerScript::jikansa_jet() {
    co_await engine::seconds(kEffectDelaySeconds);
    scene().instantiate(jetObject);
}

}  // namespace trainride
