#pragma once
// The title scene: puts the title lettering and the start button, in the
// player's language, under the canvas.
#include "platform/Component.h"

namespace trainride {

class Title_controller_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Title_controller_Script";

    engine::TemplateRef title_name_j;
    engine::TemplateRef title_name_e;
    engine::TemplateRef start_btn_j;
    engine::TemplateRef start_btn_e;
    engine::ObjectRef canvas;

    void bind(engine::Binder& b) override;
    void onStart() override;
};

}  // namespace trainride
