#pragma once
// The close button of the rating pop-up: every piece goes, with the close
// sound, and the rating is forgotten. Nothing is stored.
#include "app/Audio_Controller.h"
#include "platform/Component.h"

namespace trainride {

class StoreReviewManager;

class tap_close2_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "tap_close2_Script";

    engine::ComponentRef<Audio_Controller> SE_script;
    engine::ComponentRef<StoreReviewManager> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void popup_close_se();
    void SetValue(int value);
    void SetValue2(int value);
};

}  // namespace trainride
