#pragma once
// The next-page control of how-to page 1: the open sound, page 1 (its own
// object) goes, and page 2 in the player's language opens under the canvas.
#include "platform/Component.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class howto_pop01_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "howto_pop01_Script";

    engine::TemplateRef howto_2_j;
    engine::TemplateRef howto_2_e;
    engine::ObjectRef canvas;
    engine::ComponentRef<GameControllerScript> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void CallFunction();
};

}  // namespace trainride
