#pragma once
// The small star button the review schedule offers from the fourth start
// on: a tap opens the rating pop-up again. The button stays on the screen.
#include "platform/Component.h"
#include "review/RatingPopUp.h"

namespace trainride {

class Star_btn_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Star_btn_Script";

    RatingPopUpTemplates popUp;
    engine::ObjectRef canvas;
    int review_shita = 0;

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
