/*
 * Reads the saved start count and review flag when the scene starts, then takes one step of the
 * schedule. The step goes by the count as loaded: 0 becomes 1, 1 becomes 2, 2 becomes 3, and 3
 * stays. The review flag is looked at only from 2 on.
 */
#include "review/StoreReviewManager_controller.h"

#include "app/PersistedKeys.h"
#include "platform/Engine.h"

#include <string>

namespace trainride {

void StoreReviewManager_controller::bind(engine::Binder& b) {
    b.field("ForceTest_2kai", ForceTest_2kai);
    b.field("ForceTest_3kai", ForceTest_3kai);
    b.field("Kidou_num_rev", Kidou_num_rev);
    popUp.bind(b);
    b.field("star_btn", star_btn);
    b.field("canvas", canvas);
    b.field("review_shita", review_shita);
}

void StoreReviewManager_controller::onStart() {
    // A forced stage is saved before the keys are read below, so the normal path picks it up. With
    // both switches on, the second call wins and the stage is 3.
    if (ForceTest_2kai) forceStage(2);
    if (ForceTest_3kai) forceStage(3);
    PersistedKeys keys(engine());
    Kidou_num_rev = keys.kidouRev();
    log(std::to_string(Kidou_num_rev) + "起動回数");
    review_shita = keys.review();
    log(std::to_string(review_shita) + "レビューしたか？");
    takeStep();
}

void StoreReviewManager_controller::forceStage(int stage) {
    PersistedKeys keys(engine());
    Kidou_num_rev = stage;
    keys.setKidouRev(stage);
    review_shita = 0;
    keys.setReview(0);
}

void StoreReviewManager_controller::takeStep() {
    PersistedKeys keys(engine());
    switch (Kidou_num_rev) {
    case 0:
        Kidou_num_rev = 1;
        keys.setKidouRev(1);
        log("1回目だにゃー");
        break;
    case 1:
        Kidou_num_rev = 2;
        keys.setKidouRev(2);
        log("2回目だにゃー");
        break;
    case 2:
        // With a review recorded the count stays at 2, so later starts come back to this case and
        // show nothing.
        if (review_shita == 0) {
            canvas = engine::ObjectRef(&reviewCanvasOf(scene()));
            const bool japanese = popUp.open(scene());
            Kidou_num_rev = 3;
            keys.setKidouRev(3);
            log(japanese ? "日本語:" : "日本語以外");
        }
        log("3回目だにゃー");
        break;
    case 3:
        if (review_shita == 0) {
            canvas = engine::ObjectRef(&reviewCanvasOf(scene()));
            createPiece(scene(), star_btn);
        }
        break;
    default:
        break;
    }
}

}  // namespace trainride
