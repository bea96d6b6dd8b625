/*
 * Turns a tap on one star into the new state of the whole row. For a low rating the handler swaps
 * the tapped star for a filled one, removes and creates its neighbours by tag, then sets the
 * manager's two rating flags and has it show the rate button. Four or five stars clear the pop-up
 * and go on to the store link. Both paths need the manager that onStart looks up.
 */
#include "review/hoshi_Script.h"

#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"
#include "review/RatingPopUp.h"
#include "review/StoreReviewManager.h"

namespace trainride {

void hoshi_Script::bind(engine::Binder& b) {
    b.field("ID_script", ID_script);
    b.field("android_Rev_link", android_Rev_link);
    b.field("canvas", canvas);
    b.field("hoshi_1", hoshi_1);
    b.field("hoshi_2", hoshi_2);
    b.field("hoshi_3", hoshi_3);
    b.field("hoshi_4", hoshi_4);
    b.field("hoshi_5", hoshi_5);
    b.field("hoshi_01", hoshi_01);
    b.field("hoshi_02", hoshi_02);
    b.field("hoshi_03", hoshi_03);
    b.field("hoshi_04", hoshi_04);
    b.field("hoshi_05", hoshi_05);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct01", [this] { onClickAct01(); });
    b.operation("onClickAct02", [this] { onClickAct02(); });
    b.operation("onClickAct03", [this] { onClickAct03(); });
    b.operation("onClickAct04", [this] { onClickAct04(); });
    b.operation("onClickAct05", [this] { onClickAct05(); });
    b.operation("onClickAct1", [this] { onClickAct1(); });
    b.operation("onClickAct2", [this] { onClickAct2(); });
    b.operation("onClickAct3", [this] { onClickAct3(); });
    b.operation("onClickAct4", [this] { onClickAct4(); });
    b.operation("onClickAct5", [this] { onClickAct5(); });
    b.operation("review_tobu", [this] { review_tobu(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
    b.operation("SetValue2", [this](int value) { SetValue2(value); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void hoshi_Script::onCreate() {
    ID_script.set(&scene().objectNamed("_ScriptFolder").component<ID_Controller>());
    // Copied once here, so a later change to the controller's link does not reach this star.
    android_Rev_link = ID_script->android_Rev_link;
}

void hoshi_Script::onStart() { anotherScript.set(&reviewManagerOf(scene())); }

template <class Step>
void hoshi_Script::tapped(Step step) {
    // Without this check a second tap in the same frame would put a second replacement star in the
    // same place.
    if (!pieceIsGoing(*this)) step();
}

void hoshi_Script::onClickAct01() {
    tapped([this] {
        replaceSelfWith(hoshi_1);
        remove("hoshi_2");
        remove("hoshi_3");
        rateLow();
    });
}

void hoshi_Script::onClickAct02() {
    tapped([this] {
        replaceSelfWith(hoshi_2);
        // From rating 0 the first place holds hoshi_01, from rating 1 it holds hoshi_1; removing
        // both tags covers either case. The removals come before create, or they could take the
        // new star.
        remove("hoshi_1");
        remove("hoshi_3");
        remove("hoshi_01");
        create(hoshi_1);
        rateLow();
    });
}

void hoshi_Script::onClickAct03() {
    tapped([this] {
        replaceSelfWith(hoshi_3);
        // From rating 1, for example, hoshi_1 and hoshi_02 go, and new filled stars take places 1
        // and 2.
        remove("hoshi_1");
        remove("hoshi_2");
        remove("hoshi_01");
        create(hoshi_1);
        remove("hoshi_02");
        create(hoshi_2);
        rateLow();
    });
}

void hoshi_Script::onClickAct04() {
    tapped([this] { review_tobu(); });
}

void hoshi_Script::onClickAct05() {
    tapped([this] { review_tobu(); });
}

void hoshi_Script::onClickAct1() {
    tapped([this] {
        // From rating 3, place 2 turns from hoshi_2 to hoshi_02 and place 3 from hoshi_3 to
        // hoshi_03. The rate button and the manager's flags stay, as the rating is still low.
        replaceSelfWith(hoshi_1);
        if (shown("hoshi_2")) {
            remove("hoshi_2");
            create(hoshi_02);
        }
        remove("hoshi_3");
        if (!shown("hoshi_03")) create(hoshi_03);
    });
}

void hoshi_Script::onClickAct2() {
    tapped([this] {
        replaceSelfWith(hoshi_2);
        remove("hoshi_3");
        // At rating 2 the third place already shows hoshi_03 and must not get another.
        if (!shown("hoshi_03")) create(hoshi_03);
    });
}

void hoshi_Script::review_tobu() {
    removeStars(scene());
    remove(kRateButtonTag);
    remove(kReviewPanelTag);
    // The star goes with the pop-up; the review manager stays to open the
    // link once a parent is through the gate, when the parents asked for it.
    engine::Engine& engine = this->engine();
    // The action captures the engine and a copy of the link instead of this star, which may be
    // gone by the time it runs.
    actForParents(*anotherScript, [&engine, link = android_Rev_link] { engine.openLink(link); });
}

void hoshi_Script::SetValue(int value) { anotherScript->review_set = value; }
void hoshi_Script::SetValue2(int value) { anotherScript->review_set_low = value; }
void hoshi_Script::CallFunction() { anotherScript->Review_on(); }

void hoshi_Script::create(const engine::TemplateRef& star) {
    canvas = engine::ObjectRef(&reviewCanvasOf(scene()));
    scene().instantiate(star, *canvas);
}

void hoshi_Script::remove(std::string_view tag) { removeTag(scene(), tag); }

bool hoshi_Script::shown(std::string_view tag) const { return shownWithTag(scene(), tag) != nullptr; }

void hoshi_Script::replaceSelfWith(const engine::TemplateRef& star) {
    // Destruction waits for the end of the frame, so the steps that follow can still use this
    // star's fields.
    scene().destroy(gameObject());
    create(star);
}

void hoshi_Script::rateLow() {
    // The flags are set before the button is made, so it reads review_set_low as 1 and picks the
    // link for low ratings.
    SetValue(1);
    SetValue2(1);
    CallFunction();
}

}  // namespace trainride
