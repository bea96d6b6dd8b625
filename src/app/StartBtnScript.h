#pragma once
// The title scene's start button: loads the ride scene, once. It also makes
// sure the launch is counted before the first ride, for a title scene that
// was reached without the intro's count.
#include "app/SceneChange.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace trainride {

class StartBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StartBtnScript";

    int Kidou_num = 0;
    engine::ObjectRef LoadPanel;
    std::shared_ptr<engine::SceneLoad> async;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void main_start();
    engine::Routine LoadScene(std::string sceneName) { return changeSceneBehindLoadPanel(*this, sceneName); }
};

}  // namespace trainride
