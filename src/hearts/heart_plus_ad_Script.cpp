/*
 * One tap handler for both watch-video buttons; ShowMV takes no path, so Ad_btn goes first.
 */
#include "hearts/heart_plus_ad_Script.h"

#include "menu/PopUp_close_Script.h"

namespace trainride {

void askForVideoFrom(engine::GameObject& button, GoogleAds& ads, int path) {
    ads.Ad_btn(path);
    ads.ShowMV();
    closePopUpHolding(button);
}

}  // namespace trainride
