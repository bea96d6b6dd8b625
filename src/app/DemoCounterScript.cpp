/*
 * Keeps a count that clicks and the Add operation change and that show writes to the label, beside
 * a tick counter that runs on its own timer. It also moves its object each frame and logs a
 * greeting from a routine.
 */
#include "app/DemoCounterScript.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace trainride {

void DemoCounterScript::bind(engine::Binder& b) {
    b.field("count", count);
    b.field("ticks", ticks);
    b.field("speed", speed);
    b.field("label", label);
    b.field("star", star);
    b.field("chime", chime);
    b.field("canvas", canvas);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("Tick", [this] { Tick(); });
    b.operation("Add", [this](int amount) { Add(amount); });
    b.operation("onButtonDown", [this] { log("held"); });
    b.operation("onButtonUp", [this] { log("let go"); });
}

void DemoCounterScript::onStart() {
    startRoutine(greet());
    // The first tick comes after one second and then one each second. Ticks do not refresh the
    // label, which shows only count.
    invokeRepeating("Tick", 1.0, 1.0);
    show();
}

// Scaling by the frame time makes speed a distance per second: at speed 60 a frame of 0.5 seconds
// moves 30.
void DemoCounterScript::onFrame() { gameObject().translate({speed * deltaTime(), 0, 0}); }

engine::Routine DemoCounterScript::greet() {
    co_await engine::seconds(0.5);
    log("hello after half a second");
}

void DemoCounterScript::onClickAct() {
    count++;
    log("count " + std::to_string(count));
    gameObject().component<engine::SoundPlayer>().playOnce(chime);
    scene().instantiate(star, *canvas);
    show();
}

void DemoCounterScript::Tick() { ticks++; }

// A negative amount lowers the count, and no lower limit is applied.
void DemoCounterScript::Add(int amount) {
    count += amount;
    show();
}

void DemoCounterScript::show() { label->setText("count " + std::to_string(count)); }

}  // namespace trainride
