#pragma once
// Removes its object once the animation it started with has played: after
// the length of the state playing when it starts, counted in frame time.
// Effects that play once (dolphins, a jet, a pop-up flourish) carry it.
#include "platform/Component.h"

namespace trainride {

class jimetsuScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "jimetsuScript";

    float mLength = 0;
    float mCur = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;
};

}  // namespace trainride
