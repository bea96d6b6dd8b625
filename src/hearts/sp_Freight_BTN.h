#pragma once
// The freight-train special: a tap sends one of 7 freight trains along the
// line in front of the train. While one is on its way the button only
// sounds; the freight train clears the guard when it has left the screen.
#include "hearts/SpecialButton.h"

namespace trainride {

class sp_Freight_BTN final : public SpecialButton {
public:
    static constexpr std::string_view kTypeName = "sp_Freight_BTN";
    static constexpr int kVariants = 7;

    std::vector<engine::TemplateRef> Freight;
    engine::ClipRef se;
    int list = 0;
    int list_1 = 1;
    int one = 0;
    int ikkai = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;

    int Ikkai() const { return ikkai; }
    void Ikkai(int v) { ikkai = v; }

    void onClickAct();
    void Addikkai();

private:
    void removeCompanions() override;
};

}  // namespace trainride
