#pragma once
// The review controls of the title scene's menu: one shows the rate button
// (which leads to the store page), the other records that the player has
// already reviewed. Its sounds come from the language object "Localization";
// a title scene whose language object has no sounds shows the rate button
// all the same, silently.
#include "app/Audio_Controller.h"
#include "platform/Component.h"

namespace trainride {

class StoreReviewManager_title final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StoreReviewManager_title";

    engine::ComponentRef<Audio_Controller> SE_script;
    engine::TemplateRef RATE_btn_j;
    engine::TemplateRef RATE_btn_e;
    engine::ObjectRef canvas;
    int review_shita = 0;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    void review_on();
    void review_sumi_shori();
    void popup_open_se();
};

}  // namespace trainride
