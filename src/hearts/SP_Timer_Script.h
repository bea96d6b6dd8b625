#pragma once
// The special timer: the seconds left of the special that runs, counting
// down in big numbers next to its button. The heart controller removes it
// when the special ends.
#include "platform/Component.h"
#include "platform/Text.h"

namespace trainride {

class SP_Timer_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SP_Timer_Script";

    engine::ComponentRef<engine::Text> timerText;
    float totalTime = 0;
    int seconds = 0;

    void bind(engine::Binder& b) override;
    void onFrame() override;
};

}  // namespace trainride
