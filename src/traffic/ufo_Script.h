#pragma once
// The UFO: 100 seconds into the ride and every 150 seconds after, a UFO
// comes out of the sky above "UFOObject", hovers jerkily for eight seconds
// (a fresh random velocity every frame) and goes, unless a tap blows it up
// first.
#include "platform/Component.h"

namespace trainride {

class ufo_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ufo_Script";
    static constexpr std::string_view kUfoTag = "ufo";

    engine::TemplateRef UFO;
    int ikkai = 1;
    int machijikan = 8;
    float xidou = 0;
    float yidou_0 = 0;
    float ichi_y_1 = 3.28f;
    float ichi_z_1 = 27;

    void bind(engine::Binder& b) override;
    void requireAssets(engine::AssetRules& rules) const override;
    void onStart() override;
    void onFrame() override;

    int Ikkai() const { return ikkai; }
    void Ikkai(int value) { ikkai = value; }

    void SpawnBall();

    engine::Routine jikansa();
};

}  // namespace trainride
