#pragma once
// The level-crossing special: each tap rings the crossing bell and puts the
// level crossing of the background now in force on the line; the crossing
// moves and removes itself.
#include "hearts/SpecialButton.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class sp_Fumikiri_BTN final : public SpecialButton {
public:
    static constexpr std::string_view kTypeName = "sp_Fumikiri_BTN";

    engine::ComponentRef<GameControllerScript> anotherScript2;
    int Bg_serect = 0;
    std::vector<engine::TemplateRef> bg_kirikae;
    engine::ClipRef kankan;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();
    void GetValue4();
};

}  // namespace trainride
