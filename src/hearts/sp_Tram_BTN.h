#pragma once
// The tram special: a rail is laid along the road for the minute, and each
// tap puts one of 8 trams on it, replacing the last one at once.
#include "hearts/SpecialButton.h"

namespace trainride {

class sp_Tram_BTN final : public SpecialButton {
public:
    static constexpr std::string_view kTypeName = "sp_Tram_BTN";
    static constexpr int kVariants = 8;

    std::vector<engine::TemplateRef> tram;
    engine::TemplateRef tram_rail;
    engine::ClipRef se;
    int list = 0;
    int list_1 = 1;
    int one = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void onClickAct();

private:
    void removeCompanions() override;
};

}  // namespace trainride
