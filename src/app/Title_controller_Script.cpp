/*
 * Puts two templates under the canvas on start, both picked by a single language answer so that
 * the lettering and the button always match.
 */
#include "app/Title_controller_Script.h"

#include "app/LocalizationController.h"
#include "platform/Scene.h"

namespace trainride {

void Title_controller_Script::bind(engine::Binder& b) {
    b.field("title_name_j", title_name_j);
    b.field("title_name_e", title_name_e);
    b.field("start_btn_j", start_btn_j);
    b.field("start_btn_e", start_btn_e);
    b.field("canvas", canvas);
}

void Title_controller_Script::onStart() {
    const bool japanese = sceneIsJapanese(scene());
    // The canvas comes from the bound field; nothing here looks it up.
    scene().instantiate(japanese ? title_name_j : title_name_e, *canvas);
    scene().instantiate(japanese ? start_btn_j : start_btn_e, *canvas);
}

}  // namespace trainride
