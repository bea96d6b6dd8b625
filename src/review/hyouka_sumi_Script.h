#pragma once
// The already-reviewed button of the rating pop-up: it closes the pop-up
// and ends the review schedule for good (the star button goes too).
#include "platform/Component.h"

namespace trainride {

class StoreReviewManager;

class hyouka_sumi_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "hyouka_sumi_Script";

    engine::ComponentRef<StoreReviewManager> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void CallFunction();
};

}  // namespace trainride
