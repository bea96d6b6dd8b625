#include "review/hyouka_Script.h"

#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"
#include "review/RatingPopUp.h"
#include "review/StoreReviewManager.h"

namespace trainride {

void hyouka_Script::bind(engine::Binder& b) {
    b.field("review_set_low", review_set_low);
    b.field("anotherScript", anotherScript);
    b.field("ID_script", ID_script);
    b.field("android_Rev_link", android_Rev_link);
    b.field("MOFURA_and_Rev", MOFURA_and_Rev);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
}

void hyouka_Script::onStart() {
    anotherScript.set(&reviewManagerOf(scene()));
    ID_script.set(&scene().objectNamed("_ScriptFolder").component<ID_Controller>());
    android_Rev_link = ID_script->android_Rev_link;
    MOFURA_and_Rev = ID_script->MOFURA_and_Rev;
    GetValue();
}

void hyouka_Script::onClickAct() {
    if (pieceIsGoing(*this)) return;
    GetValue();
    removeStars(scene());
    removeTag(scene(), kRateButtonTag);
    // Remembered for this scene only: "review" is not written.
    SetValue(1);
    removeTag(scene(), kReviewPanelTag);
    const std::string link = review_set_low != 0 ? MOFURA_and_Rev : android_Rev_link;
    log(review_set_low != 0 ? "もふらに飛ぶ" : "googleレビューへ飛ぶ");
    // The button goes with the pop-up; the review manager stays to open the
    // link once a parent is through the gate, when the parents asked for it.
    engine::Engine& engine = this->engine();
    actForParents(*anotherScript, [&engine, link] { engine.openLink(link); });
}

void hyouka_Script::GetValue() { review_set_low = anotherScript->review_set_low; }
void hyouka_Script::SetValue(int value) { anotherScript->review_shita = value; }

}  // namespace trainride
