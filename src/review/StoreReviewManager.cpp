/*
 * Holds the state of the current rating and runs two actions for the pop-up's pieces: showing the
 * rate button and recording a review. Stars write review_set and review_set_low before they call
 * Review_on. Both actions are free functions, so the title scene's manager runs the same steps on
 * its own fields.
 */
#include "review/StoreReviewManager.h"

#include "app/LocalizationController.h"
#include "app/PersistedKeys.h"
#include "platform/Engine.h"
#include "review/RatingPopUp.h"

namespace trainride {

void StoreReviewManager::bind(engine::Binder& b) {
    b.field("RATE_btn_j", RATE_btn_j);
    b.field("RATE_btn_e", RATE_btn_e);
    b.field("canvas", canvas);
    b.field("review_set", review_set);
    b.field("review_set_low", review_set_low);
    b.field("review_shita", review_shita);
    b.operation("Review_on", [this] { Review_on(); });
    b.operation("review_sumi_shori", [this] { review_sumi_shori(); });
}

void StoreReviewManager::Review_on() { showRateButton(scene(), RATE_btn_j, RATE_btn_e, *canvas); }

void StoreReviewManager::review_sumi_shori() { recordReview(*this, review_shita); }

void showRateButton(engine::Scene& scene, const engine::TemplateRef& japanese, const engine::TemplateRef& english,
                    engine::GameObject& canvas) {
    const bool isJapanese = sceneIsJapanese(scene);
    // The old button has to go before the new one is made, or this call could take away the new
    // one instead.
    removeTag(scene, kRateButtonTag);
    scene.instantiate(isJapanese ? japanese : english, canvas);
}

void recordReview(engine::Component& manager, int& review_shita) {
    review_shita = 1;
    manager.engine().log("Review_shitaしたになるのか");
    removeTag(manager.scene(), kStarButtonTag);
    PersistedKeys(manager.engine()).setReview(1);
}

}  // namespace trainride
