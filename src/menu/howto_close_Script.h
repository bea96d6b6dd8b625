#pragma once
// The close control of the how-to pop-up: the ride controller's close sound,
// then the pop-up (the first object tagged "howto") goes.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class howto_close_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "howto_close_Script";

    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void CallFunction();
};

}  // namespace trainride
