#include "menu/OyanogateScript.h"

#include "app/ID_Controller.h"
#include "platform/Engine.h"
#include "ride/RideLookups.h"

#include <string>

namespace trainride {

void OyanogateScript::bind(engine::Binder& b) {
    b.field("countdown_suuji", countdown_suuji);
    b.field("countdown", countdown);
    b.field("canvas", canvas);
    b.field("suuji_kirikae", suuji_kirikae);
    b.field("btn_kirikae", btn_kirikae);
    b.field("buttonDownFlag", buttonDownFlag);
    b.field("po", po);
    b.field("audioSource", audioSource);
    b.state("request", [this] { return std::string(hasRequest_ ? "a parent's request" : "the maker's top page"); });
    b.operation("onButtonDown", [this] { onButtonDown(); });
    b.operation("onButtonUp", [this] { onButtonUp(); });
}

void OyanogateScript::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    canvas = &scene().objectNamed("Canvas");
    show(suuji_kirikae.at(kIdle));
    show(btn_kirikae.at(0));
}

// A second press while the button is already held (a second finger) starts
// the count again from 3, like a fresh press: holding on is what opens the
// gate, never a run of presses.
void OyanogateScript::onButtonDown() {
    if (gameObject().destroyPending()) return;  // opened this frame
    buttonDownFlag = true;
    destroyFirstWithTag(scene(), "oyagate");
    show(btn_kirikae.at(1));
    destroyFirstWithTag(scene(), "countdown");
    show(suuji_kirikae.at(3));
    audioSource->playOnce(po);
    countdown_suuji = 0;
    log("countdown" + std::to_string(countdown));
}

void OyanogateScript::onFrame() {
    if (!buttonDownFlag) return;
    const int n = countdown_suuji++;
    if (n == 0) {
        countdown = 3;
        log("countdown" + std::to_string(countdown));
    }
    if (countdown_suuji == kStepsPerDigit) tickTo(2);
    if (countdown_suuji == 2 * kStepsPerDigit) tickTo(1);
    if (countdown_suuji == 3 * kStepsPerDigit) open();
}

void OyanogateScript::onButtonUp() {
    if (gameObject().destroyPending()) return;
    buttonDownFlag = false;
    destroyFirstWithTag(scene(), "countdown");
    destroyFirstWithTag(scene(), "oyagate");
    if (countdown != kIdle) show(btn_kirikae.at(0));
    countdown_suuji = 0;
    countdown = kIdle;
}

void OyanogateScript::setRequest(engine::GameObject& requester, std::function<void()> passed) {
    requester_ = &requester;
    passed_ = std::move(passed);
    hasRequest_ = true;
}

void OyanogateScript::show(const engine::TemplateRef& picture) { scene().instantiate(picture, *canvas); }

void OyanogateScript::tickTo(int digit) {
    audioSource->playOnce(po);
    destroyFirstWithTag(scene(), "countdown");
    show(suuji_kirikae.at(digit));
    countdown = digit;
    log("countdown" + std::to_string(countdown));
}

void OyanogateScript::open() {
    countdown = 0;
    log("countdown" + std::to_string(countdown));
    destroyFirstWithTag(scene(), "countdown");
    destroyFirstWithTag(scene(), "oyagate");
    show(suuji_kirikae.at(kIdle));
    scene().destroy(gameObject());
    // The gate is on its way out: a release or a frame before the end of
    // this frame must not count on, so the link opens once.
    buttonDownFlag = false;
    if (!hasRequest_) {
        engine().openLink(scene().objectNamed("_ScriptFolder").component<ID_Controller>().MOFURA_link);
    } else if (requester_) {
        passed_();
    } else {
        log("the control that asked for the gate has gone; nothing opens");
    }
    countdown = kIdle;
}

}  // namespace trainride
