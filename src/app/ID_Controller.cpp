/*
 * Binds the eight link fields under their own names, so that a value set in a scene can replace
 * the default.
 */
#include "app/ID_Controller.h"

namespace trainride {

void ID_Controller::bind(engine::Binder& b) {
    b.field("android_Rev_link", android_Rev_link);
    b.field("MOFURA_and_Rev", MOFURA_and_Rev);
    b.field("MOFURA_ios_Rev", MOFURA_ios_Rev);
    b.field("MOFURA_link", MOFURA_link);
    b.field("PP_j_link", PP_j_link);
    b.field("PP_e_link", PP_e_link);
    b.field("Inquiry_link", Inquiry_link);
    b.field("Sell_link", Sell_link);
}

}  // namespace trainride
