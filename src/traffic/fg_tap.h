#pragma once
// The tap target and drive of every freight train: it runs off to the left
// a fixed step per frame, hops and sounds when tapped, and once it is past
// x -46 it tells the freight button that the next one may go, and leaves.
#include "hearts/sp_Freight_BTN.h"
#include "platform/Component.h"
#include "platform/SoundPlayer.h"

namespace trainride {

class fg_tap final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "fg_tap";

    engine::ClipRef se;
    engine::ComponentRef<engine::SoundPlayer> audioSource;
    engine::ComponentRef<sp_Freight_BTN> anotherScript;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void SetValue(int value);
    int GetValue() const;

    engine::Routine jikansa();
};

}  // namespace trainride
