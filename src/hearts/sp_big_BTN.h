#pragma once
// The big-train special: for one minute each tap grows the player's train a
// step (normal, larger, largest, and back to normal). The step lives in the
// ride controller, so it outlives the special; a tunnel passing puts it back
// to the start and the train refuses to grow while it passes.
#include "hearts/SpecialButton.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class sp_big_BTN final : public SpecialButton {
public:
    static constexpr std::string_view kTypeName = "sp_big_BTN";

    engine::ClipRef boin;
    engine::ComponentRef<GameControllerScript> anotherScript2;
    int tunnel_set = 0;
    int btn_on = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    int Btn_on() const { return btn_on; }
    void Btn_on(int v) { btn_on = v; }

    void onClickAct();
    void GetValue3();
    void GetValue4();
    void SetValue2(int value);

private:
    void whenTimeIsUp() override;
    void grow(const engine::ClipRef& sound, float scale, int step);
};

}  // namespace trainride
