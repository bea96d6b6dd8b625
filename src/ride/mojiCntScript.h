#pragma once
// The compass label: shows the device's heading as one of sixteen labels,
// one for each point of a sixteen-point compass (sectors 22.5 degrees wide,
// centred on the points). The label is made anew in every frame step, also
// when the sector has not changed; a heading outside 0 to 360 changes
// nothing.
#include "platform/Component.h"
#include "platform/Scene.h"

#include <vector>

namespace trainride {

class mojiCntScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "mojiCntScript";
    static constexpr int kLabels = 16;
    // The label of north, shown from the start.
    static constexpr int kNorth = 15;

    engine::ObjectRef canvas;
    float houi_hani = 0;
    std::vector<engine::TemplateRef> moji_kirikae;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    // The label of a heading in degrees (0 = north, clockwise), or -1 when
    // the heading lies outside 0 to 360.
    static int labelFor(float heading);

private:
    void show(int label);
    engine::Scene::Tag labelTag_{"moji"};
};

}  // namespace trainride
