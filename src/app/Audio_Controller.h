#pragma once
// The shared sounds for opening and closing pop-ups, on "_ScriptFolder".
// A sound already playing is never cut off: quick taps overlap.
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class Audio_Controller final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Audio_Controller";

    engine::ClipRef pop;
    engine::ClipRef pui;
    engine::ClipRef kirakirarin;
    engine::ComponentRef<engine::SoundPlayer> audioSource;

    void bind(engine::Binder& b) override;
    void onStart() override;

    void popup_open_se();
    void popup_close_se();
    void kirakira_se();
};

}  // namespace trainride
