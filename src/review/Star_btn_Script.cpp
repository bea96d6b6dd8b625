/*
 * Hands a tap to the shared pop-up templates, which pick the panel by language and return that
 * choice, used here for the log line.
 */
#include "review/Star_btn_Script.h"

#include "platform/Scene.h"

namespace trainride {

void Star_btn_Script::bind(engine::Binder& b) {
    popUp.bind(b);
    b.field("canvas", canvas);
    b.field("review_shita", review_shita);
    b.operation("onClickAct", [this] { onClickAct(); });
}

void Star_btn_Script::onClickAct() {
    canvas = engine::ObjectRef(&reviewCanvasOf(scene()));
    const bool japanese = popUp.open(scene());
    log(japanese ? "日本語:" : "日本語以外");
}

}  // namespace trainride
