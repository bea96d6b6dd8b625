/*
 * Chooses on start between the agreement pop-up and the title scene, by the saved launch state.
 * Only the path that shows the pop-up outside the test mode writes that state.
 */
#include "app/PP_controller_Script.h"

#include "app/LocalizationController.h"
#include "app/PersistedKeys.h"
#include "app/intro_controller_Script.h"

namespace trainride {

void PP_controller_Script::bind(engine::Binder& b) {
    b.field("Kidou_num", Kidou_num);
    b.field("ForceTest", ForceTest);
    b.field("PP_j", PP_j);
    b.field("PP_e", PP_e);
    b.field("canvas", canvas);
    bindSceneChangeFields(b, LoadPanel, async);
}

void PP_controller_Script::onStart() {
    // Found before a route is chosen, because LoadScene shows this panel as soon as it runs.
    LoadPanel = findLoadPanel(scene());
    // The test mode shows the pop-up every time and leaves the launch state alone.
    if (ForceTest) {
        showPrivacyPolicy();
        return;
    }
    Kidou_num = PersistedKeys(engine()).kidou();
    if (Kidou_num != 0) {
        startRoutine(LoadScene("TitleScene"));
        log("2回目以降" + std::to_string(Kidou_num));
        return;
    }
    showPrivacyPolicy();
    // Saves 1, so the next start reads a non-zero state and goes on to TitleScene.
    countFirstLaunch(engine(), Kidou_num);
}

void PP_controller_Script::showPrivacyPolicy() {
    if (sceneIsJapanese(scene())) {
        log("日本語:");
        scene().instantiate(PP_j, *canvas);
    } else {
        log("日本語以外");
        scene().instantiate(PP_e, *canvas);
    }
}

}  // namespace trainride
