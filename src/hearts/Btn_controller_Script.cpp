/*
 * Places one of two button templates under the canvas at start, picked by the scene's language;
 * with sell_btn_on off it returns before the canvas or either template is used.
 */
#include "hearts/Btn_controller_Script.h"

#include "app/LocalizationController.h"
#include "platform/Scene.h"

namespace trainride {

void Btn_controller_Script::bind(engine::Binder& b) {
    b.field("sell_btn_on", sell_btn_on);
    b.field("koukokunashiBtn_j", koukokunashiBtn_j);
    b.field("koukokunashiBtn_e", koukokunashiBtn_e);
    b.field("canvas", canvas);
}

void Btn_controller_Script::onStart() {
    if (!sell_btn_on) return;
    log("有料ボタン　出す");
    scene().instantiate(sceneIsJapanese(scene()) ? koukokunashiBtn_j : koukokunashiBtn_e, *canvas);
}

}  // namespace trainride
