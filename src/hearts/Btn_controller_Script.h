#pragma once
// Shows the paid-edition button when the ride scene starts, if the scene
// asks for it (off in the shipped scene).
#include "platform/Component.h"

namespace trainride {

class Btn_controller_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Btn_controller_Script";

    bool sell_btn_on = false;
    engine::TemplateRef koukokunashiBtn_j;
    engine::TemplateRef koukokunashiBtn_e;
    engine::ObjectRef canvas;

    void bind(engine::Binder& b) override;
    void onStart() override;
};

}  // namespace trainride
