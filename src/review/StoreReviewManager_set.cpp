/*
 * Opens the rating pop-up from the settings menu and hides the menu panel. A tap plays the opening
 * sound, reads the language once and uses that answer both for the rating panel and for the menu
 * panel to hide. The sounds come from the Audio_Controller that onCreate looks up, so onCreate has
 * to run before a tap.
 */
#include "review/StoreReviewManager_set.h"

#include "app/LocalizationController.h"
#include "platform/Scene.h"

namespace trainride {

void StoreReviewManager_set::bind(engine::Binder& b) {
    b.field("SE_script", SE_script);
    b.field("panelMenu_j", panelMenu_j);
    b.field("panelMenu_e", panelMenu_e);
    popUp.bind(b);
    b.field("canvas", canvas);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("popup_open_se", [this] { popup_open_se(); });
    b.operation("popup_close_se", [this] { popup_close_se(); });
}

void StoreReviewManager_set::onCreate() {
    SE_script.set(&scene().objectNamed("_ScriptFolder").component<Audio_Controller>());
}

void StoreReviewManager_set::onClickAct() {
    popup_open_se();
    const bool japanese = sceneIsJapanese(scene());
    canvas = engine::ObjectRef(&reviewCanvasOf(scene()));
    popUp.open(scene(), japanese ? popUp.review_j : popUp.review_e);
    // If neither the language's panel nor a tagged parent is found, nothing is hidden and the
    // pop-up is open all the same.
    if (engine::GameObject* panel = (japanese ? panelMenu_j : panelMenu_e).get()) panel->setActive(false);
    else if (engine::GameObject* menu = menuPanelHolding(gameObject())) menu->setActive(false);
}

// A menu template that names only its own language's panel still hides the
// panel the button was tapped in.
engine::GameObject* StoreReviewManager_set::menuPanelHolding(engine::GameObject& button) {
    // Starts at the button itself and climbs to the root, so the nearest tagged object wins.
    for (engine::GameObject* o = &button; o; o = o->parent())
        if (o->tag() == kSettingsMenuTag) return o;
    return nullptr;
}

void StoreReviewManager_set::popup_open_se() { SE_script->popup_open_se(); }
void StoreReviewManager_set::popup_close_se() { SE_script->popup_close_se(); }

}  // namespace trainride
