#include "hearts/heart_controller_Script.h"

#include "app/LocalizationController.h"
#include "platform/Engine.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace trainride {

namespace {

constexpr std::string_view kPanelTag = "Heart_panel";
constexpr std::string_view kSpecialTimerTag = "sp_timer";

// "kidou": recorded by the start-up flow before the first ride; rewarded here.
constexpr int kLaunchedNotRidden = 1;
constexpr int kRidden = 2;

constexpr int kFirstRideHearts = 8;
constexpr int kDailyBonus = 5;
constexpr int kVideoReward = 5;
constexpr int kPriceOfSpecial = 5;
constexpr int kTimedHeartLimit = 100;
constexpr int kTapHeartLimit = 1000;

// Counts 0 to 4 have a picture each; every count from 5 shares the last one.
constexpr int kFullPanelEntry = 5;

constexpr double kVideoCoolDownSeconds = 900;
constexpr double kSpButtonReturnSeconds = 7;

constexpr int kTestHearts = 8;
constexpr int kTestHeartsSecondRide = 88;

// The test modes store a day long past, so that the login check always sees
// another day.
DateValue testModeDate() { return {ticksFromCivil(2017, 11, 4), DateKind::Unspecified}; }

std::optional<DateValue> decodeStored(std::string_view text, const ZoneOffsetAt& zone) {
    const std::optional<std::int64_t> code = parseDateCode(text);
    if (!code) return std::nullopt;
    return decodeDate(*code, zone);
}

}  // namespace

heart_controller_Script& heartControllerOf(const engine::Scene& scene) {
    return scene.objectNamed("heart_controller").component<heart_controller_Script>();
}

LoginDay loginDayOf(std::string_view storedText, const DateValue& today, const ZoneOffsetAt& zone) {
    const std::optional<std::int64_t> code = parseDateCode(storedText);
    if (!code) return LoginDay::AnotherDay;
    const std::optional<DateValue> stored = decodeDate(*code, zone);
    if (!stored) return LoginDay::AnotherDay;
    if (sameDay(*stored, today)) return LoginDay::SameDay;
    // Where summer time starts at midnight, today's 00:00 never happens and
    // its code reads back as 01:00. The code is still exactly the one today
    // is saved as here, so it is today; a code saved in another zone or on
    // another day differs, and still earns the bonus.
    return *code == encodeDate(today, zone) ? LoginDay::SameDay : LoginDay::AnotherDay;
}

void heart_controller_Script::bind(engine::Binder& b) {
    b.field("honban", honban);
    b.field("ForceTest1", ForceTest1);
    b.field("ForceTest2", ForceTest2);
    b.field("ForceTest3", ForceTest3);
    b.field("kirarin", kirarin);
    b.field("pinporon", pinporon);
    b.field("poon", poon);
    b.field("audioSource", audioSource);
    b.field("Kidou_num", Kidou_num);
    b.field("Heart_Text_Obj", Heart_Text_Obj);
    b.field("heart_text", heart_text);
    // Fixed: shown, never set by the scene.
    b.state("heart_interval", [this] { return std::to_string(heart_interval); });
    b.field("Heart_panel_kirikae", Heart_panel_kirikae);
    b.field("testmode_popup", testmode_popup);
    b.field("login_j", login_j);
    b.field("login_e", login_e);
    b.field("SP_BTN_j", SP_BTN_j);
    b.field("SP_BTN_e", SP_BTN_e);
    b.field("canvas", canvas);
    b.field("anotherScript", anotherScript);
    b.state("today", [this] { return formatDateText(today); });
    b.field("ad_Timer", ad_Timer);
    b.field("ad_Timer2", ad_Timer2);
    b.field("heart", heart);
    b.operation("AddHeartTap", [this] { AddHeartTap(); });
    b.operation("add_Heart", [this] { add_Heart(); });
    b.operation("add_Heart2", [this] { add_Heart2(); });
    b.operation("subtraction_Heart", [this] { subtraction_Heart(); });
    b.operation("SP_BTN_ONOFF", [this] { SP_BTN_ONOFF(); });
    b.operation("Heart_panel_relord", [this] { Heart_panel_relord(); });
    b.operation("login_PopUp", [this] { login_PopUp(); });
    b.operation("SP_BTN_open", [this] { SP_BTN_open(); });
    b.operation("CallFunction_heart_pop", [this] { CallFunction_heart_pop(); });
}

// The ride belongs to the day it was loaded on: staying in it past
// midnight gives no bonus until it is loaded again.
void heart_controller_Script::onCreate() { today = localToday(engine().clock()); }

void heart_controller_Script::onStart() {
    SP_BTN_open();
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    startRoutine(Heart_add());
    showHeartText(heart_text);
    replacePanel(0);
    if (ForceTest1) testMode1();
    if (ForceTest2) testMode2();
    if (ForceTest3) testMode3();
    if (honban) {
        productionLogin();
    } else {
        log("*****************本番モードではありません　ログイン");
    }
}

// --- the login decision ---

void heart_controller_Script::productionLogin() {
    log("******************** ログイン制御　本番モード");
    PersistedKeys keys(engine());
    Kidou_num = keys.kidou();
    if (Kidou_num == kLaunchedNotRidden) {
        firstRide();
        return;
    }
    heart = keys.saveHeart();
    if (storedLoginDay() == LoginDay::SameDay) {
        persistHeart();
        Heart_panel_relord();
        return;
    }
    grantDailyBonus();
}

void heart_controller_Script::firstRide() {
    log("起動回数　一回目" + std::to_string(Kidou_num));
    storeToday(PersistedKeys::Save::Now);
    login_PopUp();
    heart = kFirstRideHearts;
    Heart_panel_relord();
    persistHeart();
    Kidou_num = kRidden;
    log("起動回数追加" + std::to_string(Kidou_num));
    PersistedKeys(engine()).setKidou(Kidou_num);
}

// The date is left for the next save: any later heart change saves it, and
// a ride that ends before one grants the bonus again next time.
void heart_controller_Script::grantDailyBonus() {
    changeHeart(kDailyBonus);
    log("heart　保持数" + std::to_string(heart));
    Heart_panel_relord();
    persistHeart();
    login_PopUp();
    storeToday(PersistedKeys::Save::WithNextSave);
}

void heart_controller_Script::storeToday(PersistedKeys::Save when) {
    const std::int64_t code = encodeDate(today, zoneOf(engine().clock()));
    PersistedKeys(engine()).setTodaySave(formatDateCode(code), when);
    log("今日を保存" + formatDateText(today));
}

LoginDay heart_controller_Script::storedLoginDay() const {
    return loginDayOf(PersistedKeys(engine()).todaySave(), today, zoneOf(engine().clock()));
}

// --- the test modes ---

void heart_controller_Script::testModeStart(std::string_view modeLine, int launchState, int hearts) {
    log(modeLine);
    scene().instantiate(testmode_popup, *canvas);
    Kidou_num = launchState;
    log((launchState == kLaunchedNotRidden ? "起動回数を1にする" : "起動回数を2にする") + std::to_string(Kidou_num));
    heart = hearts;
    log("ハートの数を変更してセーブする" + std::to_string(heart));
    persistHeart();
}

void heart_controller_Script::testMode1() {
    testModeStart("***************** ログイン制御　Test1　初ログイン", kLaunchedNotRidden, kTestHearts);
    Heart_panel_relord();
    storeTestDate();
    logTestDateReadBack();
    login_PopUp();
}

void heart_controller_Script::testMode2() {
    testModeStart("***************** ログイン制御　Test2　今日一回目", kRidden, kTestHearts);
    storeTestDate();
    Heart_panel_relord();
    logTestDateReadBack();
    login_PopUp();
}

void heart_controller_Script::testMode3() {
    testModeStart("***************** ログイン制御　Test3　今日二回目", kRidden, kTestHeartsSecondRide);
    heart = PersistedKeys(engine()).saveHeart();
    log("heart ロード" + std::to_string(heart));
    Heart_panel_relord();
    storeTestDate();
    logTestDateReadBack();
    if (storedLoginDay() == LoginDay::SameDay) {
        log("//////////今日やってる");
        persistHeart();
        Heart_panel_relord();
        login_PopUp();
        return;
    }
    log("///////////今日やってない");
    grantDailyBonus();
}

void heart_controller_Script::storeTestDate() {
    const std::int64_t code = encodeDate(testModeDate(), zoneOf(engine().clock()));
    PersistedKeys(engine()).setTodaySave(formatDateCode(code), PersistedKeys::Save::WithNextSave);
}

void heart_controller_Script::logTestDateReadBack() {
    const auto stored = decodeStored(PersistedKeys(engine()).todaySave(), zoneOf(engine().clock()));
    if (stored) log("セーブから戻した日付" + formatDateText(*stored));
}

// --- changes of the count ---

void heart_controller_Script::AddHeartTap() {
    audioSource->playOnce(kirarin);
    if (heart >= kTapHeartLimit) return;
    changeHeart(1);
    log("ハートが追加された" + std::to_string(heart));
    CallFunction_heart_pop();
    Heart_panel_relord();
    persistHeart();
}

void heart_controller_Script::add_Heart() { payVideoReward(ad_Timer, ad_waitTime()); }
void heart_controller_Script::add_Heart2() { payVideoReward(ad_Timer2, ad_waitTime2()); }

void heart_controller_Script::payVideoReward(int& coolDownFlag, engine::Routine coolDown) {
    coolDownFlag = 1;
    changeHeart(kVideoReward);
    startRoutine(std::move(coolDown));
    Heart_panel_relord();
    persistHeart();
}

void heart_controller_Script::subtraction_Heart() {
    changeHeart(-kPriceOfSpecial);
    Heart_panel_relord();
    persistHeart();
    log("ハート消費した" + std::to_string(heart));
}

engine::Routine heart_controller_Script::Heart_add() {
    for (;;) {
        co_await engine::seconds(heart_interval);
        if (heart < kTimedHeartLimit) {
            changeHeart(1);
            logWithHeartCount("ハートが追加された");
            CallFunction_heart_pop();
            audioSource->playOnce(poon);
            Heart_panel_relord();
            persistHeart();
        } else {
            logWithHeartCount("ハートがいっぱいです");
        }
    }
}

void heart_controller_Script::logWithHeartCount(std::string_view text) {
    heartLine_.assign(text);
    heartLine_ += std::to_string(heart);
    log(heartLine_);
}

// A second payout while the flag is still set starts a second wait; the
// first one to end clears the flag.
engine::Routine heart_controller_Script::ad_waitTime() {
    co_await engine::seconds(kVideoCoolDownSeconds);
    ad_Timer = 0;
}

engine::Routine heart_controller_Script::ad_waitTime2() {
    co_await engine::seconds(kVideoCoolDownSeconds);
    ad_Timer2 = 0;
}

// The store holds a 32-bit count: one at its top (or bottom) stays there
// rather than wrapping round.
void heart_controller_Script::changeHeart(int by) {
    const std::int64_t sum = std::int64_t(heart) + by;
    heart = int(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
}

void heart_controller_Script::persistHeart() { PersistedKeys(engine()).setSaveHeart(heart); }

// --- the SP button ---

void heart_controller_Script::SP_BTN_ONOFF() {
    Heart_panel_relord();
    if (engine::GameObject* timer = scene().findWithTag(kSpecialTimerTag)) scene().destroy(*timer);
    startRoutine(jikansa());
}

engine::Routine heart_controller_Script::jikansa() {
    co_await engine::seconds(kSpButtonReturnSeconds);
    SP_BTN_open();
}

void heart_controller_Script::SP_BTN_open() { openUnderCanvas(SP_BTN_j, SP_BTN_e); }

// --- what the child sees ---

void heart_controller_Script::login_PopUp() {
    audioSource->playOnce(pinporon);
    openUnderCanvas(login_j, login_e);
}

void heart_controller_Script::CallFunction_heart_pop() { anotherScript->Heart_pop(); }

// A negative count (only a spend below 5 makes one) changes the number and
// leaves the last picture.
void heart_controller_Script::Heart_panel_relord() {
    const int count = heart;
    if (count >= 0 && count < kFullPanelEntry) replacePanel(count);
    showHeartText(count);
    if (count >= kFullPanelEntry) replacePanel(kFullPanelEntry);
}

void heart_controller_Script::showHeartText(int count) {
    heart_text = count;
    Heart_Text_Obj->component<engine::Text>().setText(" " + std::to_string(count));
}

// The panel being replaced is the one on screen, not one already replaced
// earlier in this frame (it lingers until the frame ends): two changes in one
// frame must not leave two panels behind.
void heart_controller_Script::replacePanel(int entry) {
    for (const auto& object : scene().objects()) {
        if (object->tag() == kPanelTag && !object->destroyPending() && object->activeInHierarchy()) {
            scene().destroy(*object);
            break;
        }
    }
    if (entry >= static_cast<int>(Heart_panel_kirikae.size()))
        throw engine::MissingObject("Heart_panel_kirikae has no entry " + std::to_string(entry));
    scene().instantiate(Heart_panel_kirikae[static_cast<std::size_t>(entry)], *canvas);
}

void heart_controller_Script::openUnderCanvas(const engine::TemplateRef& japanese,
                                              const engine::TemplateRef& english) {
    scene().instantiate(sceneIsJapanese(scene()) ? japanese : english, *canvas);
}

}  // namespace trainride
