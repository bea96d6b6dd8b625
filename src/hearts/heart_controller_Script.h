#pragma once
// The heart controller on "heart_controller": owns the ride's heart count
// and everything that changes it (the login bonus when the ride starts, a
// timed heart every two minutes up to 100, lucky taps up to 1000, rewarded
// videos, specials bought). Every change is saved at once and shown at once
// as a number and a panel picture chosen by the count. It also brings the
// SP button (the way to the specials) back after each special.
#include "app/PersistedKeys.h"
#include "hearts/DateCode.h"
#include "hearts/Heart_plus_Btn_Script.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

#include <string>
#include <string_view>
#include <vector>

namespace trainride {

// What the stored login date says about the ride starting now.
enum class LoginDay { SameDay, AnotherDay };

// The login check on the text stored under "today_save". A text that is not a
// date code, or a code that names no date, counts as another day, so a
// damaged save hands out the bonus instead of stopping the ride.
LoginDay loginDayOf(std::string_view storedText, const DateValue& today, const ZoneOffsetAt& zone);

class heart_controller_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "heart_controller_Script";

    bool honban = false;
    bool ForceTest1 = false;
    bool ForceTest2 = false;
    bool ForceTest3 = false;
    engine::ClipRef kirarin;
    engine::ClipRef pinporon;
    engine::ClipRef poon;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    int Kidou_num = 1;
    engine::ObjectRef Heart_Text_Obj;
    int heart_text = 0;
    int heart_interval = 120;
    std::vector<engine::TemplateRef> Heart_panel_kirikae;
    engine::TemplateRef testmode_popup;
    engine::TemplateRef login_j;
    engine::TemplateRef login_e;
    engine::TemplateRef SP_BTN_j;
    engine::TemplateRef SP_BTN_e;
    engine::ObjectRef canvas;
    engine::ComponentRef<Heart_plus_Btn_Script> anotherScript;
    DateValue today;
    int ad_Timer = 0;
    int ad_Timer2 = 0;
    int heart = 0;

    void bind(engine::Binder& b) override;
    void onCreate() override;
    void onStart() override;

    int Heart() const { return heart; }
    void Heart(int value) { heart = value; }
    int Ad_Timer() const { return ad_Timer; }
    void Ad_Timer(int value) { ad_Timer = value; }
    int Ad_Timer2() const { return ad_Timer2; }
    void Ad_Timer2(int value) { ad_Timer2 = value; }

    void AddHeartTap();
    void add_Heart();
    void add_Heart2();
    void subtraction_Heart();
    void SP_BTN_ONOFF();
    void Heart_panel_relord();
    void login_PopUp();
    void SP_BTN_open();
    void CallFunction_heart_pop();

    engine::Routine Heart_add();
    engine::Routine ad_waitTime();
    engine::Routine ad_waitTime2();
    engine::Routine jikansa();

private:
    void productionLogin();
    void firstRide();
    void testModeStart(std::string_view modeLine, int launchState, int hearts);
    void testMode1();
    void testMode2();
    void testMode3();
    void grantDailyBonus();
    void storeToday(PersistedKeys::Save when);
    void storeTestDate();
    void logTestDateReadBack();
    LoginDay storedLoginDay() const;
    // A rewarded video's hearts, with the cool-down of the path it was asked on.
    void payVideoReward(int& coolDownFlag, engine::Routine coolDown);
    void changeHeart(int by);
    // A log line of a text and the heart count, written into a line the
    // controller keeps: the timed heart logs one every interval of a ride.
    void logWithHeartCount(std::string_view text);
    void persistHeart();
    void showHeartText(int count);
    void replacePanel(int entry);
    void openUnderCanvas(const engine::TemplateRef& japanese, const engine::TemplateRef& english);
    std::string heartLine_;
};

// The heart controller on "heart_controller", which every heart and ads
// component reaches for on start.
heart_controller_Script& heartControllerOf(const engine::Scene& scene);

}  // namespace trainride
