#pragma once
// The review schedule. It counts the starts of its scene in "kidou_rev":
// nothing on the first two, the rating pop-up by itself on the third, and
// the small star button on every later start, until the player confirms a
// review ("review" = 1). Each step is saved as soon as it is taken, so a
// game killed right after still remembers it.
#include "platform/Component.h"
#include "review/RatingPopUp.h"

namespace trainride {

class StoreReviewManager_controller final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StoreReviewManager_controller";

    // Test switches: every start behaves as the third (2kai) or a later one
    // (3kai) of a player who has not reviewed yet.
    bool ForceTest_2kai = false;
    bool ForceTest_3kai = false;
    int Kidou_num_rev = 0;
    RatingPopUpTemplates popUp;
    engine::TemplateRef star_btn;
    // Found by name when the pop-up or the star button is made.
    engine::ObjectRef canvas;
    int review_shita = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;

private:
    void forceStage(int stage);
    void takeStep();
};

}  // namespace trainride
