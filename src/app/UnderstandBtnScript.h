#pragma once
// The understand button of the privacy-policy pop-up: goes on to the title
// scene on every platform (on iOS it is the way on, since the agree button
// only hides itself there).
#include "app/SceneChange.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace trainride {

class UnderstandBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "UnderstandBtnScript";

    engine::ObjectRef LoadPanel;
    std::shared_ptr<engine::SceneLoad> async;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    engine::Routine LoadScene(std::string sceneName) { return changeSceneBehindLoadPanel(*this, sceneName); }
};

}  // namespace trainride
