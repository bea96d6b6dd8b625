#pragma once
// The acorns: now and then an acorn drops in at the front of the scene, at
// the x of this manager's object. The first comes at the 1000th frame step,
// each later one 1500 to 1999 frame steps after the one before: counted in
// frames, not seconds.
#include "platform/Component.h"

#include <vector>

namespace trainride {

class donguri_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "donguri_Script";

    std::vector<engine::TemplateRef> car;
    int car_variation = 3;
    int car_shitei = 0;
    int hindo = 0;
    int omiram = 1000;
    float ichi_y_1 = -2.5f;
    float ichi_z_1 = 6;

    void bind(engine::Binder& b) override;
    void onFrame() override;

private:
    void dropAcorn();
};

}  // namespace trainride
