/*
 * Turns the device language into one flag at creation, which other components then read through
 * sceneIsJapanese.
 */
#include "app/LocalizationController.h"

#include "platform/Engine.h"

namespace trainride {

void LocalizationController::bind(engine::Binder& b) {
    b.field("ForceEnglish", ForceEnglish);
    b.field("_isJapanese", _isJapanese);
}

void LocalizationController::onCreate() {
    if (engine().device().language() == "ja") {
        _isJapanese = true;
        log("******************** ローカリゼーション自動　日本語だ");
    } else {
        _isJapanese = false;
        log("******************** ローカリゼーション自動　外国語だ");
    }
    // Comes after the device check so that it wins: a "ja" device with ForceEnglish set ends up
    // with false.
    if (ForceEnglish) {
        _isJapanese = false;
        log("******************** ローカリゼーション　強制的に英語にする");
    }
}

bool sceneIsJapanese(const engine::Scene& scene) {
    return scene.objectNamed("Localization").component<LocalizationController>().IsJapanese();
}

}  // namespace trainride
