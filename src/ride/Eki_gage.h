#pragma once
// The station gauge on "Ekigage_Object": six pictures that count a called
// station down as it comes in, entry 5 (farthest) first and entry 0
// (nearest) last. The station writes the step; the gauge shows the step's
// picture under the canvas, re-created in every frame step while the step
// lasts (the old one goes at the end of the frame, so one is seen), and at
// step 7 keeps the gauge clear until a new station starts.
#include "platform/Component.h"

#include <vector>

namespace trainride {

class Eki_gage final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Eki_gage";
    static constexpr int kPictures = 6;
    static constexpr int kCleared = 7;

    engine::ObjectRef canvas;
    std::vector<engine::TemplateRef> Ekigage;
    int ekisha_ichi = 0;

    void bind(engine::Binder& b) override;
    void onFrame() override;

    int Ekisha_ichi() const { return ekisha_ichi; }
    void Ekisha_ichi(int v) { ekisha_ichi = v; }
};

}  // namespace trainride
