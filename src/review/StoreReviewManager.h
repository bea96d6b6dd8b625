#pragma once
// The review manager on "StoreReviewManager". The rating pop-up's pieces
// find it there: a low rating shows the rate button through it, and the
// already-reviewed button records the review through it, for good.
#include "platform/Component.h"

namespace trainride {

class StoreReviewManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StoreReviewManager";

    engine::TemplateRef RATE_btn_j;
    engine::TemplateRef RATE_btn_e;
    engine::ObjectRef canvas;
    // 1 after a rating of one to three stars, 0 once the pop-up is closed.
    int review_set = 0;
    // Written with review_set; the rate button reads it to choose its link.
    int review_set_low = 0;
    // 1 once a review is marked done.
    int review_shita = 0;

    void bind(engine::Binder& b) override;

    void Review_on();
    void review_sumi_shori();
};

// What the managers of both scenes do alike.
// Shows the rate button in the player's language under the canvas, in place
// of any earlier one: there is never more than one.
void showRateButton(engine::Scene& scene, const engine::TemplateRef& japanese, const engine::TemplateRef& english,
                    engine::GameObject& canvas);
// Marks the review done: the star button goes and "review" = 1 is saved.
void recordReview(engine::Component& manager, int& review_shita);

}  // namespace trainride
