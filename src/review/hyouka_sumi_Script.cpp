/*
 * Takes the rating pop-up apart and has the review manager record the review in between. The
 * manager is looked up in onStart and does the saving itself, so this button keeps no record of
 * its own.
 */
#include "review/hyouka_sumi_Script.h"

#include "platform/Scene.h"
#include "review/RatingPopUp.h"
#include "review/StoreReviewManager.h"

namespace trainride {

void hyouka_sumi_Script::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void hyouka_sumi_Script::onStart() { anotherScript.set(&reviewManagerOf(scene())); }

void hyouka_sumi_Script::onClickAct() {
    if (pieceIsGoing(*this)) return;
    removeStars(scene());
    removeTag(scene(), kRateButtonTag);
    CallFunction();
    removeTag(scene(), kReviewPanelTag);
    removeTag(scene(), kStarButtonTag);
}

void hyouka_sumi_Script::CallFunction() { anotherScript->review_sumi_shori(); }

}  // namespace trainride
