/*
 * Runs a special from its button's start to its removal and sends trains for the taps in between.
 * A derived button calls the start steps in order: controller lookup, own parts, then
 * beginSpecial, whose routine later uses both.
 */
#include "hearts/SpecialButton.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

#include <string>

namespace trainride {

void SpecialButton::bindShared(engine::Binder& b) {
    b.field("anim", anim);
    b.field("audioSource", audioSource);
    b.field("kirakira", kirakira);
    b.field("pui", pui);
    // Fixed: shown, never set by the scene.
    b.state("btn_interval", [this] { return std::to_string(btn_interval); });
    b.field("anotherScript", anotherScript);
}

void SpecialButton::findHeartController() {
    anotherScript.set(&heartControllerOf(scene()));
}

void SpecialButton::takeOwnParts() {
    anim.set(gameObject().getComponent<engine::Animator>());
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
}

void SpecialButton::beginSpecial() {
    audioSource->playOnce(kirakira);
    startRoutine(jikansa());
}

void SpecialButton::showUsed() { anim->setBool("on", true); }

void SpecialButton::sendVariant(const std::vector<engine::TemplateRef>& templates, int variants,
                                std::string_view tag, engine::Vec3 place, int& list, int& list_1, int& one) {
    // The first tap sends the entry list names, without a draw; at() throws if the templates hold
    // no such entry.
    if (one == 0) {
        scene().instantiate(templates.at(std::size_t(list)), place);
        showUsed();
        one = 1;
        return;
    }
    const int next = drawNextVariant(engine().random(), variants, list, list_1);
    // Two taps before the frame ends must not leave two on the line.
    destroyFirstWithTag(scene(), tag);
    scene().instantiate(templates.at(std::size_t(next)), place);
    showUsed();
    list = next;
}

void SpecialButton::CallFunction() { anotherScript->SP_BTN_ONOFF(); }

engine::Routine SpecialButton::jikansa() {
    co_await engine::seconds(btn_interval);
    audioSource->playOnce(pui);
    whenTimeIsUp();
    // Removes the special timer and starts the SP button's return on the controller, so that wait
    // does not depend on this button, destroyed below.
    anotherScript->SP_BTN_ONOFF();
    co_await engine::seconds(0.2);
    scene().destroy(gameObject());
    removeCompanions();
}

int drawNextVariant(engine::Random& random, int variants, int& list, int& list_1) {
    list_1 = random.range(0, variants);
    if (list_1 != list) return list_1;
    list_1 = random.range(0, variants);
    if (list_1 != list) return list_1;
    // With 3 variants and list 0, draws of 0, 0, 2 leave list at 2 and list_1 at 0; draws of 0, 1
    // return early with list still 0.
    list = random.range(0, variants);
    return list;
}

}  // namespace trainride
