#pragma once
// The back button of the parental gate panel: the close sound, then the
// panel, its digit and its hold-button image go, and nothing opens.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class MofuraApplink_backBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MofuraApplink_backBtnScript";

    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void CallFunction();
};

}  // namespace trainride
