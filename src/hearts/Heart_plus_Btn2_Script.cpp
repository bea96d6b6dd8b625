/*
 * Swaps the pop-up around this button for one of four others, picked by the scene's language and a
 * cool-down flag. The flag is copied from the heart controller at start, and a tap reads that copy
 * without refreshing it.
 */
#include "hearts/Heart_plus_Btn2_Script.h"

#include "app/LocalizationController.h"
#include "menu/PopUp_close_Script.h"
#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

void Heart_plus_Btn2_Script::bind(engine::Binder& b) {
    b.field("canvas", canvas);
    b.field("Heart_plus_0_j2", Heart_plus_0_j2);
    b.field("Heart_plus_0_e2", Heart_plus_0_e2);
    b.field("Heart_plus_1_j", Heart_plus_1_j);
    b.field("Heart_plus_1_e", Heart_plus_1_e);
    b.field("anotherScript", anotherScript);
    b.field("anotherScript2", anotherScript2);
    b.field("ad_Timer2", ad_Timer2);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void Heart_plus_Btn2_Script::onStart() {
    anotherScript.set(&heartControllerOf(scene()));
    anotherScript2.set(&rideControllerOf(scene()));
    // Reads through anotherScript, so it must follow the lookup above.
    GetValue();
}

void Heart_plus_Btn2_Script::onClickAct() {
    CallFunction();
    const bool japanese = sceneIsJapanese(scene());
    const engine::TemplateRef& popup = ad_Timer2 != 0 ? (japanese ? Heart_plus_1_j : Heart_plus_1_e)
                                                      : (japanese ? Heart_plus_0_j2 : Heart_plus_0_e2);
    // Found anew on each tap, replacing whatever canvas the scene bound.
    canvas = &scene().objectNamed("Canvas");
    scene().instantiate(popup, *canvas);
    // Goes last, since the pop-up it closes also holds this button.
    closePopUpHolding(gameObject());
}

void Heart_plus_Btn2_Script::GetValue() { ad_Timer2 = anotherScript->Ad_Timer2(); }
void Heart_plus_Btn2_Script::CallFunction() { anotherScript2->popup_open_se(); }

}  // namespace trainride
