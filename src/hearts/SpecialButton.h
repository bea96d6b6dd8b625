#pragma once
// What the four special buttons share: a special lasts one minute from the
// moment its button starts (with a sparkle), then the button plays its end
// sound, hands back to the heart controller (which brings the SP button back
// 7 seconds later) and goes, taking with it whatever it put on the line.
//
// Each special button declares these fields first, then its own.
#include "hearts/heart_controller_Script.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

#include <string_view>
#include <vector>

namespace trainride {

class SpecialButton : public engine::Component {
public:
    engine::ComponentRef<engine::Animator> anim;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ClipRef kirakira;
    engine::ClipRef pui;
    int btn_interval = 60;
    engine::ComponentRef<heart_controller_Script> anotherScript;

    void CallFunction();

protected:
    void bindShared(engine::Binder& b);
    // On start, first: the heart controller (the big train and the level
    // crossing then find the ride controller).
    void findHeartController();
    // On start, next: the button's own animation and sound player.
    void takeOwnParts();
    // On start, last: the sparkle and the one-minute routine.
    void beginSpecial();
    // When the minute is over, before the heart controller hears of it.
    virtual void whenTimeIsUp() {}
    // What goes with the button.
    virtual void removeCompanions() {}
    void showUsed();
    // The freight train's and the tram's tap: the first sends variant
    // `list` (0 for a fresh button), every later one replaces what carries
    // the tag with a new draw among the first `variants` entries.
    void sendVariant(const std::vector<engine::TemplateRef>& templates, int variants, std::string_view tag,
                     engine::Vec3 place, int& list, int& list_1, int& one);

private:
    engine::Routine jikansa();
};

// The next variant of a freight train or tram: a repeat of the one on the
// line is drawn again, and a third draw stands whatever it gives, so a repeat
// happens only when three draws in a row hit it. `list` is the variant on
// the line, `list_1` the candidate of the draw; both are left as the game
// leaves them (a third draw goes into `list`).
int drawNextVariant(engine::Random& random, int variants, int& list, int& list_1);

}  // namespace trainride
