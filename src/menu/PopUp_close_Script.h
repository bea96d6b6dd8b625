#pragma once
// The close control of the ride's pop-ups (login, offers, cool-downs, the
// reward, the specials, the test modes): the ride controller's close sound,
// then the pop-up goes.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

inline constexpr std::string_view kPopupTag = "popup";

// Closes the pop-up that holds a control: the nearest object tagged "popup"
// above it, or, for a control that stands in none, the first pop-up of the
// scene. With two pop-ups open (the day's login pop-up and an offer over
// it) the child's tap closes the one it was made in, so a buy button can
// never stay on the screen after it has spent the hearts.
void closePopUpHolding(engine::GameObject& control);

class PopUp_close_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PopUp_close_Script";

    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void CallFunction();
};

}  // namespace trainride
