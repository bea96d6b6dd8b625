/*
 * Closes the rating pop-up and resets the rating held by the review manager. The star button and
 * the manager's review_shita are left alone, so closing does not count as a review.
 */
#include "review/tap_close2_Script.h"

#include "platform/Scene.h"
#include "review/RatingPopUp.h"
#include "review/StoreReviewManager.h"

namespace trainride {

void tap_close2_Script::bind(engine::Binder& b) {
    b.field("SE_script", SE_script);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("popup_close_se", [this] { popup_close_se(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
    b.operation("SetValue2", [this](int value) { SetValue2(value); });
}

void tap_close2_Script::onStart() {
    SE_script.set(&scene().objectNamed("_ScriptFolder").component<Audio_Controller>());
    anotherScript.set(&reviewManagerOf(scene()));
}

void tap_close2_Script::onClickAct() {
    if (pieceIsGoing(*this)) return;
    removeStars(scene());
    popup_close_se();
    removeTag(scene(), kRateButtonTag);
    SetValue(0);
    // A rate button shown later in this scene without a rating reads this flag: 0 makes it pick
    // android_Rev_link, a leftover 1 would make it pick MOFURA_and_Rev.
    SetValue2(0);
    removeTag(scene(), kReviewPanelTag);
    log("とじる");
}

void tap_close2_Script::popup_close_se() { SE_script->popup_close_se(); }
void tap_close2_Script::SetValue(int value) { anotherScript->review_set = value; }
void tap_close2_Script::SetValue2(int value) { anotherScript->review_set_low = value; }

}  // namespace trainride
