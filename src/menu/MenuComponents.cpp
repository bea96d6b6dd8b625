/*
 * Enters the menu's component types, from the how-to pop-ups and the parental gate to the notice,
 * into the registry that the caller passes in. Nothing is created here and no state is kept; the
 * function only makes one add call per type.
 */
#include "menu/MenuComponents.h"

#include "menu/ChuuiScript.h"
#include "menu/MofuraApplink_BtnScript.h"
#include "menu/MofuraApplink_backBtnScript.h"
#include "menu/MofuraPplinkBtnScript.h"
#include "menu/OyanogateScript.h"
#include "menu/OyanogateSettings.h"
#include "menu/PopUp_close_Script.h"
#include "menu/SET_menu.h"
#include "menu/SET_menu_btn.h"
#include "menu/Sell_BtnScript.h"
#include "menu/Sell_backBtnScript.h"
#include "menu/Sell_linkBtnScript.h"
#include "menu/howtoBtnScript.h"
#include "menu/howto_close_Script.h"
#include "menu/howto_pop01_Script.h"
#include "menu/menu_btn.h"
#include "menu/tap_close_Script.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

// The types go in as template arguments, so each one's header has to be included above. A new menu
// component needs both its include and its own add line here.
void registerMenuComponents(engine::ComponentRegistry& registry) {
    registry.add<howto_pop01_Script>();
    registry.add<howto_close_Script>();
    registry.add<tap_close_Script>();
    registry.add<PopUp_close_Script>();
    registry.add<MofuraApplink_BtnScript>();
    registry.add<OyanogateScript>();
    registry.add<OyanogateSettings>();
    registry.add<MofuraApplink_backBtnScript>();
    registry.add<MofuraPplinkBtnScript>();
    registry.add<Sell_linkBtnScript>();
    registry.add<Sell_BtnScript>();
    registry.add<Sell_backBtnScript>();
    registry.add<SET_menu>();
    registry.add<SET_menu_btn>();
    registry.add<howtoBtnScript>();
    registry.add<menu_btn>();
    registry.add<ChuuiScript>();
}

}  // namespace trainride
