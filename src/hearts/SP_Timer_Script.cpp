#include "hearts/SP_Timer_Script.h"

#include <string>

namespace trainride {

void SP_Timer_Script::bind(engine::Binder& b) {
    b.field("timerText", timerText);
    b.field("totalTime", totalTime);
    b.field("seconds", seconds);
}

// Counting stops once the time has run below zero; a long last frame can
// leave "-1" showing, which the special's end removes a moment later.
void SP_Timer_Script::onFrame() {
    if (totalTime < 0) return;
    totalTime -= deltaTime();
    seconds = static_cast<int>(totalTime);
    timerText->setText(std::to_string(seconds));
}

}  // namespace trainride
