#pragma once
// The privacy-policy agreement controller. On the first start of its scene
// it shows the agreement pop-up in the player's language and counts the
// launch; on every later start it goes straight on to the title scene.
#include "app/SceneChange.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace trainride {

class PP_controller_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PP_controller_Script";

    int Kidou_num = 0;
    bool ForceTest = false;
    engine::TemplateRef PP_j;
    engine::TemplateRef PP_e;
    engine::ObjectRef canvas;
    engine::ObjectRef LoadPanel;
    std::shared_ptr<engine::SceneLoad> async;

    void bind(engine::Binder& b) override;
    void onStart() override;

    engine::Routine LoadScene(std::string sceneName) { return changeSceneBehindLoadPanel(*this, sceneName); }

private:
    void showPrivacyPolicy();
};

}  // namespace trainride
