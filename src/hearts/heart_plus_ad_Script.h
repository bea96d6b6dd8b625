#pragma once
// The watch-video button of the heart button's offer pop-up: asks the ads
// manager for a rewarded video on the heart-button path and closes the
// offer. The hearts come later, from the ads manager's payout, and set this
// path's cool-down.
#include "ads/GoogleAds.h"
#include "platform/Component.h"
#include "platform/Scene.h"

namespace trainride {

// What both watch-video buttons do on a tap: name the path, ask for the
// video, close the offer. The offer closes whether or not a video could be
// shown: the child is never left in front of a button that seems to do
// nothing.
void askForVideoFrom(engine::GameObject& button, GoogleAds& ads, int path);

// The two watch-video buttons differ only in the path they ask on.
template <int kPath>
class WatchVideoButton : public engine::Component {
public:
    engine::ComponentRef<GoogleAds> anotherScript;

    void bind(engine::Binder& b) override {
        b.field("anotherScript", anotherScript);
        b.operation("onClickAct", [this] { onClickAct(); });
        b.operation("SetValue", [this](int value) { SetValue(value); });
        b.operation("CallFunction", [this] { CallFunction(); });
    }
    void onStart() override { anotherScript.set(&scene().objectNamed("AdMobObject").template component<GoogleAds>()); }

    void onClickAct() { askForVideoFrom(gameObject(), *anotherScript, kPath); }
    void SetValue(int value) { anotherScript->Ad_btn(value); }
    void CallFunction() { anotherScript->ShowMV(); }
};

class heart_plus_ad_Script final : public WatchVideoButton<kAdPathHeartButton> {
public:
    static constexpr std::string_view kTypeName = "heart_plus_ad_Script";
};

}  // namespace trainride
