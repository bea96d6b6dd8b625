#pragma once
// The demo scene's one component: a counter that a button taps up, a
// routine and a repeating call that tick it, and a picture it places. It
// exists so that the headless runner has something small to show every
// command on.
#include "platform/Component.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"

namespace trainride {

class DemoCounterScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DemoCounterScript";

    int count = 0;
    int ticks = 0;
    float speed = 1;
    engine::ComponentRef<engine::Text> label;
    engine::TemplateRef star;
    engine::ClipRef chime;
    engine::ObjectRef canvas;

    void bind(engine::Binder& b) override;
    void onStart() override;
    void onFrame() override;

    void onClickAct();
    void Tick();
    void Add(int amount);

private:
    engine::Routine greet();
    void show();
};

}  // namespace trainride
