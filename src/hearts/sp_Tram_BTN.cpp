/*
 * Lays one rail when the special starts, sends a tram through sendVariant on each tap, and clears
 * both by tag in removeCompanions.
 */
#include "hearts/sp_Tram_BTN.h"

#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {
constexpr std::string_view kSpTramTag = "tram";
constexpr std::string_view kRailTag = "tram_rail";
// Shares y and z with kRailPlace, so move both together or the tram leaves its rail.
constexpr engine::Vec3 kTramStart{3, -2.65f, 13.5f};
constexpr engine::Vec3 kRailPlace{0, -2.65f, 13.5f};
}  // namespace

void sp_Tram_BTN::bind(engine::Binder& b) {
    bindShared(b);
    b.field("tram", tram);
    b.field("tram_rail", tram_rail);
    b.field("se", se);
    b.field("list", list);
    b.field("list_1", list_1);
    b.field("one", one);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void sp_Tram_BTN::onStart() {
    findHeartController();
    takeOwnParts();
    scene().instantiate(tram_rail, kRailPlace);
    beginSpecial();
}

void sp_Tram_BTN::onClickAct() {
    audioSource->playOnce(se);
    sendVariant(tram, kVariants, kSpTramTag, kTramStart, list, list_1, one);
}

void sp_Tram_BTN::removeCompanions() {
    // No reference to the tram or rail is kept here, so both are found by tag.
    destroyFirstWithTag(scene(), kSpTramTag);
    destroyFirstWithTag(scene(), kRailTag);
}

}  // namespace trainride
