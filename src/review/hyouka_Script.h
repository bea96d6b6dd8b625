#pragma once
// The rate button shown after a rating of one to three stars. It closes the
// pop-up and leads to the maker's review-guidance page. Shown without a
// rating (the title menu's rate control shows it so), it leads to the app's
// store page.
#include "app/ID_Controller.h"
#include "platform/Component.h"

#include <string>

namespace trainride {

class StoreReviewManager;

class hyouka_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "hyouka_Script";

    int review_set_low = 0;
    engine::ComponentRef<StoreReviewManager> anotherScript;
    engine::ComponentRef<ID_Controller> ID_script;
    std::string android_Rev_link;
    std::string MOFURA_and_Rev;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void GetValue();
    void SetValue(int value);
};

}  // namespace trainride
