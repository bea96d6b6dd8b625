#pragma once
// The agree button of the privacy-policy pop-up. On Android and in the
// editor it goes on to the title scene; on an iOS device it only hides
// itself and the scene stays.
#include "app/SceneChange.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace trainride {

class AgreeBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AgreeBtnScript";

    int oscheck = 0;
    engine::ObjectRef LoadPanel;
    std::shared_ptr<engine::SceneLoad> async;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void OS_checkState();
    void onClickAct();
    engine::Routine LoadScene(std::string sceneName) { return changeSceneBehindLoadPanel(*this, sceneName); }
};

}  // namespace trainride
