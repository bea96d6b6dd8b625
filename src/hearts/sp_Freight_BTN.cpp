#include "hearts/sp_Freight_BTN.h"

#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {
constexpr std::string_view kSpFreightTag = "freight";
// Off the screen to the right, on the track in front of the train's.
constexpr engine::Vec3 kFreightStart{16, -0.74f, 32.3f};
}  // namespace

void sp_Freight_BTN::bind(engine::Binder& b) {
    bindShared(b);
    b.field("Freight", Freight);
    b.field("se", se);
    b.field("list", list);
    b.field("list_1", list_1);
    b.field("one", one);
    b.field("ikkai", ikkai);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
    b.operation("Addikkai", [this] { Addikkai(); });
}

void sp_Freight_BTN::onStart() {
    findHeartController();
    takeOwnParts();
    beginSpecial();
}

void sp_Freight_BTN::onClickAct() {
    audioSource->playOnce(se);
    if (ikkai != 0) return;  // the last one is still on its way
    ikkai = 1;
    sendVariant(Freight, kVariants, kSpFreightTag, kFreightStart, list, list_1, one);
}

void sp_Freight_BTN::Addikkai() { ikkai = 0; }

void sp_Freight_BTN::removeCompanions() {
    destroyFirstWithTag(scene(), kSpFreightTag);
}

}  // namespace trainride
