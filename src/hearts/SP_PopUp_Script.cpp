#include "hearts/SP_PopUp_Script.h"

#include "app/LocalizationController.h"
#include "hearts/BTN_SP_Script.h"
#include "menu/PopUp_close_Script.h"
#include "platform/Scene.h"
#include "ride/RideLookups.h"

#include <string>

namespace trainride {

void SP_PopUp_Script::bind(engine::Binder& b) {
    b.field("canvas", canvas);
    b.field("SP_item_BTN", SP_item_BTN);
    b.field("SP_Time", SP_Time);
    b.field("anotherScript", anotherScript);
    b.field("heart", heart);
    b.field("ad_Timer2", ad_Timer2);
    b.field("Heart_plus_0_j2_2", Heart_plus_0_j2_2);
    b.field("Heart_plus_0_e2_2", Heart_plus_0_e2_2);
    b.field("Heart_plus_1_j_2", Heart_plus_1_j_2);
    b.field("Heart_plus_1_e_2", Heart_plus_1_e_2);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void SP_PopUp_Script::onCreate() { canvas = &scene().objectNamed("Canvas"); }

// The copies taken here stand for the whole life of the pop-up: a heart
// that arrives while it is open does not change what its buttons do.
void SP_PopUp_Script::onStart() {
    anotherScript.set(&heartControllerOf(scene()));
    GetValue();
}

void SP_PopUp_Script::onClickAct() {
    if (heart < kSpecialPrice) {
        offerTopUp();
    } else if (specialCanStart()) {
        buySpecial();
    } else {
        closePopUpHolding(gameObject());
    }
}

// The SP button is there exactly while no special runs. A second special
// pop-up opened before the first one bought still holds the old count: its
// buy buttons must not start a second special or spend hearts already spent.
bool SP_PopUp_Script::specialCanStart() const {
    return firstRemainingWithTag(scene(), "SP_BTN") != nullptr && anotherScript->Heart() >= kSpecialPrice;
}

void SP_PopUp_Script::offerTopUp() {
    const bool japanese = sceneIsJapanese(scene());
    const engine::TemplateRef& popup = ad_Timer2 != 0 ? (japanese ? Heart_plus_1_j_2 : Heart_plus_1_e_2)
                                                      : (japanese ? Heart_plus_0_j2_2 : Heart_plus_0_e2_2);
    scene().instantiate(popup, *canvas);
    closePopUpHolding(gameObject());
    log("ハート5以下" + std::to_string(heart));
}

void SP_PopUp_Script::buySpecial() {
    anotherScript->subtraction_Heart();
    scene().instantiate(SP_item_BTN, *canvas);
    scene().instantiate(SP_Time, *canvas);
    destroyFirstWithTag(scene(), "SP_BTN");
    closePopUpHolding(gameObject());
    log("ハート5以上" + std::to_string(heart));
}

void SP_PopUp_Script::GetValue() {
    heart = anotherScript->Heart();
    ad_Timer2 = anotherScript->Ad_Timer2();
}

void SP_PopUp_Script::SetValue(int value) { anotherScript->Heart(value); }
void SP_PopUp_Script::CallFunction() { anotherScript->subtraction_Heart(); }

}  // namespace trainride
