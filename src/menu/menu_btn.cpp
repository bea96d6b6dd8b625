/*
 * A tap activates the bound ChuuiObj; a repeated tap leaves it active.
 */
#include "menu/menu_btn.h"

namespace trainride {

void menu_btn::bind(engine::Binder& b) {
    b.field("ChuuiObj", ChuuiObj);
    b.operation("onClickAct", [this] { onClickAct(); });
}

void menu_btn::onClickAct() { ChuuiObj->setActive(true); }

}  // namespace trainride
