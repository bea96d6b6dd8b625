/*
 * Gives the title scene its own controls for showing the rate button and recording a review, both
 * built on the functions it shares with StoreReviewManager. Recording sets this component's own
 * review_shita but writes the same saved key.
 */
#include "review/StoreReviewManager_title.h"

#include "platform/Scene.h"
#include "review/StoreReviewManager.h"

namespace trainride {

void StoreReviewManager_title::bind(engine::Binder& b) {
    b.field("SE_script", SE_script);
    b.field("RATE_btn_j", RATE_btn_j);
    b.field("RATE_btn_e", RATE_btn_e);
    b.field("canvas", canvas);
    b.field("review_shita", review_shita);
    b.operation("review_on", [this] { review_on(); });
    b.operation("review_sumi_shori", [this] { review_sumi_shori(); });
    b.operation("popup_open_se", [this] { popup_open_se(); });
}

void StoreReviewManager_title::onCreate() {
    // The sounds are optional here: SE_script may stay empty, which popup_open_se checks before
    // each use.
    SE_script.set(scene().objectNamed("Localization").getComponent<Audio_Controller>());
}

void StoreReviewManager_title::review_on() {
    popup_open_se();
    showRateButton(scene(), RATE_btn_j, RATE_btn_e, *canvas);
}

void StoreReviewManager_title::review_sumi_shori() { recordReview(*this, review_shita); }

void StoreReviewManager_title::popup_open_se() {
    if (SE_script) SE_script->popup_open_se();
}

}  // namespace trainride
