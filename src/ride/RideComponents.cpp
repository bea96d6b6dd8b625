#include "ride/RideComponents.h"

#include "platform/ComponentRegistry.h"
#include "ride/GameControllerScript.h"
#include "ride/MasconBtnScript.h"
#include "ride/TapScript.h"
#include "ride/BgCange_BTN.h"
#include "ride/BgCange_BTN_test.h"
#include "ride/BgCangeScript.h"
#include "ride/BTN_seisei.h"
#include "ride/Eki_BTN.h"
#include "ride/Eki_gage.h"
#include "ride/Eki_Script.h"
#include "ride/Eki_Start_Script.h"
#include "ride/Fumikiri_BTN.h"
#include "ride/Item_BTN.h"
#include "ride/itemscript.h"
#include "ride/jimetsuScript.h"
#include "ride/keiteki_BTN.h"
#include "ride/Linear_BTN.h"
#include "ride/mojiCntScript.h"
#include "ride/shinkansen_BTN.h"
#include "ride/SL_BTN.h"
#include "ride/tunnel_BTN.h"
#include "ride/tunnelScript.h"
#include "ride/Ushiro_Densha_Script.h"
#include "ride/zairaisen_BTN.h"

namespace trainride {

void registerRideComponents(engine::ComponentRegistry& registry) {
    registry.add<GameControllerScript>();
    registry.add<MasconBtnScript>();
    registry.add<TapScript>();
    registry.add<BgCange_BTN>();
    registry.add<BgCange_BTN_test>();
    registry.add<BgCangeScript>();
    registry.add<BTN_seisei>();
    registry.add<Eki_BTN>();
    registry.add<Eki_gage>();
    registry.add<Eki_Script>();
    registry.add<Eki_Start_Script>();
    registry.add<Fumikiri_BTN>();
    registry.add<Item_BTN>();
    registry.add<itemscript>();
    registry.add<jimetsuScript>();
    registry.add<keiteki_BTN>();
    registry.add<Linear_BTN>();
    registry.add<mojiCntScript>();
    registry.add<shinkansen_BTN>();
    registry.add<SL_BTN>();
    registry.add<tunnel_BTN>();
    registry.add<tunnelScript>();
    registry.add<Ushiro_Densha_Script>();
    registry.add<zairaisen_BTN>();
}

}  // namespace trainride
