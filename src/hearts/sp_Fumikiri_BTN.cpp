/*
 * Copies the ride controller's background number at each tap and uses it to pick which crossing to
 * place.
 */
#include "hearts/sp_Fumikiri_BTN.h"

#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

void sp_Fumikiri_BTN::bind(engine::Binder& b) {
    bindShared(b);
    b.field("anotherScript2", anotherScript2);
    b.field("Bg_serect", Bg_serect);
    b.field("bg_kirikae", bg_kirikae);
    b.field("kankan", kankan);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
    b.operation("GetValue4", [this] { GetValue4(); });
}

void sp_Fumikiri_BTN::onStart() {
    findHeartController();
    anotherScript2.set(&rideControllerOf(scene()));
    takeOwnParts();
    beginSpecial();
}

void sp_Fumikiri_BTN::onClickAct() {
    GetValue4();
    audioSource->playOnce(kankan);
    // The list needs an entry for each background number: at() throws on one outside it, after the
    // bell is asked for but before showUsed runs.
    scene().instantiate(bg_kirikae.at(std::size_t(Bg_serect)));
    showUsed();
}

void sp_Fumikiri_BTN::GetValue4() { Bg_serect = anotherScript2->bg_kirikae; }

}  // namespace trainride
