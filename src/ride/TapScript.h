#pragma once
// The lever handle of the master controller. Its height selects a zone (two
// brakes at the top, neutral, three power notches at the bottom) whose step
// is applied to the train speed once per frame step; the child moves it by
// dragging anywhere in the strip that runs down the screen through the
// lever panel, wherever the window's layout puts the panel. Heights are
// those of the reference window, so the lever works alike at any size.
#include "platform/Component.h"
#include "platform/Vec3.h"
#include "ride/GameControllerScript.h"

namespace trainride {

class TapScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TapScript";

    float zahyou_y = 0.75f;
    float zahyou_x = 995;
    float speed = 10;
    engine::Vec3 preMousePos{0, 0, 0};
    engine::ComponentRef<GameControllerScript> anotherScript;
    float mascon_mode = 0;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void GetValue2();
    void SetValue(int value);
    void CallFunction_Down_2();
    void CallFunction_Down_1();
    void CallFunction_Up_1();
    void CallFunction_Up_2();
    void CallFunction_Up_3();

private:
    engine::Vec3 referencePosition() const;
    void placeAtReference(engine::Vec3 reference);
    float dragStripLeft() const;
    void clampHandle();
    void applyZone();
    void followDrag();
};

}  // namespace trainride
