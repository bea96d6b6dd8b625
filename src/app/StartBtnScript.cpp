#include "app/StartBtnScript.h"

#include "app/PersistedKeys.h"

namespace trainride {

void StartBtnScript::bind(engine::Binder& b) {
    b.field("Kidou_num", Kidou_num);
    bindSceneChangeFields(b, LoadPanel, async);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("main_start", [this] { main_start(); });
}

void StartBtnScript::onStart() {
    LoadPanel = findLoadPanel(scene());
    Kidou_num = PersistedKeys(engine()).kidou();
}

void StartBtnScript::onClickAct() {
    if (Kidou_num != 0) {
        main_start();
        log("2回目以降" + std::to_string(Kidou_num));
        return;
    }
    // Saved before the ride scene loads, so that its first start grants the
    // first-launch hearts.
    Kidou_num = 1;
    log("起動回数追加" + std::to_string(Kidou_num));
    PersistedKeys(engine()).setKidou(Kidou_num);
    main_start();
}

void StartBtnScript::main_start() {
    startRoutine(LoadScene("MainScene"));
    // Neither may be tapped while the ride scene loads.
    scene().destroy(scene().objectWithTag("title_moji"));
    scene().destroy(scene().objectWithTag("Set_menu_title"));
}

}  // namespace trainride
