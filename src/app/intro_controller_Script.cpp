#include "app/intro_controller_Script.h"

#include "app/PersistedKeys.h"

namespace trainride {

int platformCode(engine::PlatformKind platform, int unchanged) {
    switch (platform) {
        case engine::PlatformKind::Android: return 0;
        case engine::PlatformKind::IOS: return 1;
        case engine::PlatformKind::Editor: return 2;
        case engine::PlatformKind::Other: break;
    }
    return unchanged;
}

void intro_controller_Script::bind(engine::Binder& b) {
    b.field("Kidou_num", Kidou_num);
    b.field("oscheck", oscheck);
    b.field("ForceTest", ForceTest);
    bindSceneChangeFields(b, LoadPanel, async);
    b.operation("OS_checkState", [this] { OS_checkState(); });
}

void intro_controller_Script::OS_checkState() { oscheck = platformCode(engine().device().platform(), oscheck); }

void intro_controller_Script::onStart() {
    OS_checkState();
    LoadPanel = findLoadPanel(scene());
    // The test mode comes before the platforms, so it works on every device.
    if (ForceTest) {
        startTestMode();
        return;
    }
    switch (oscheck) {
        case 2:
            routeByLaunchState();
            return;
        case 1:
            // No route on iOS: the launch state is neither read nor written.
            log("iOSだにゃー");
            return;
        case 0:
            routeByLaunchState();
            log("androidだにゃー");
            return;
        default:
            return;
    }
}

void intro_controller_Script::startTestMode() {
    Kidou_num = 0;
    PersistedKeys(engine()).setKidou(0);
    startRoutine(LoadScene("GDPR"));
    log("テストモードで起動");
}

void intro_controller_Script::routeByLaunchState() {
    Kidou_num = PersistedKeys(engine()).kidou();
    if (Kidou_num != 0) {
        startRoutine(LoadScene("TitleScene"));
        log("2回目以降" + std::to_string(Kidou_num));
        return;
    }
    // Counted and saved before the consent scene starts loading, so a launch
    // that is cut short still counts as the first.
    countFirstLaunch(engine(), Kidou_num);
    startRoutine(LoadScene("GDPR"));
}

void countFirstLaunch(engine::Engine& engine, int& kidouNum) {
    engine.log("1回目" + std::to_string(kidouNum));
    kidouNum = 1;
    engine.log("起動回数追加" + std::to_string(kidouNum));
    PersistedKeys(engine).setKidou(kidouNum);
}

}  // namespace trainride
