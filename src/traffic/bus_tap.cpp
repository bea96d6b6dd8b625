#include "traffic/bus_tap.h"

#include "ride/RideLookups.h"
#include "traffic/TapTarget.h"

#include <cmath>
#include <string>

namespace trainride {

namespace {

std::string wholeNumber(float value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

void bus_tap::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("BusStop", BusStop);
    b.field("BusStopBtn", BusStopBtn);
    b.field("heart_get", heart_get);
    b.field("tomaru", tomaru);
    b.field("ikkai", ikkai);
    b.field("bus", bus);
    b.field("bus_stop", bus_stop);
    b.field("bus_ichi", bus_ichi);
    b.field("stop_ichi", stop_ichi);
    b.field("speed_densha", speed_densha);
    b.field("fb02_speed", fb02_speed);
    b.field("fb02speed_ac", fb02speed_ac);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.field("anotherScript2", anotherScript2);
    b.field("anotherScript3", anotherScript3);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("GetValue2", [this] { GetValue2(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

// Taken as soon as the bus is made rather than on its start: a tap may come
// between the frame a bus arrives in and its first frame step.
void bus_tap::onCreate() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&scene().objectNamed("BusObject").component<bus_Script>());
    anotherScript2.set(&rideControllerOf(scene()));
    anotherScript3.set(&heartControllerOf(scene()));
}

// Every bus brings its own bus stop to the waiting place. A stop an earlier
// bus left behind (it was replaced while its stop was still coming) goes, so
// that one stop answers to the tag and the new bus does not pull up at a
// stop standing somewhere on the screen.
void bus_tap::onStart() {
    destroyAllWithTag(scene(), kStopTag);
    scene().instantiate(BusStop, kStopWaitingPlace);
    GetValue();
}

void bus_tap::onFrame() {
    fb02speed_ac = speed_densha * fb02_speed;
    engine::GameObject& stop = theStop();
    bus = scene().objectWithTag(busTag_).position().x;
    bus_stop = stop.position().x;
    GetValue();
    stop_ichi = std::floor(bus_stop);
    bus_ichi = std::floor(bus);
    if (tomaru == 1) {
        scrollTheStop(stop);
        // Bus and stop share the same whole unit of road: the bus pulls up.
        if (bus_ichi == stop_ichi) {
            log("1回目" + wholeNumber(stop_ichi) + "1回目" + wholeNumber(bus_ichi));
            tomaru = 2;
            SetValue(2);
        }
    }
    if (tomaru == 2) scrollTheStop(stop);
    if (stop_ichi > kStopGoneAfter) {
        tomaru = 0;
        stop.setPosition(kStopWaitingPlace);
        ikkai = 0;
    }
}

// The stop stands on the road and moves with the landscape.
void bus_tap::scrollTheStop(engine::GameObject& stop) const { stop.translate({fb02speed_ac * deltaTime(), 0, 0}); }

// The stop of this bus: the stops left behind are on their way out.
engine::GameObject& bus_tap::theStop() {
    if (engine::GameObject* stop = firstRemainingWithTag(scene(), stopTag_)) return *stop;
    return scene().objectWithTag(stopTag_);
}

void bus_tap::onClickAct() {
    if (ikkai == 1) return;
    audioSource->playOnce(se);
    scene().instantiate(BusStopBtn, kSignPlace);
    startRoutine(jikansa());
    tomaru = 1;
    ikkai = 1;
    drawForHeart(*this, kHeartChance, heart_get, *anotherScript3);
}

engine::Routine bus_tap::jikansa() {
    co_await engine::seconds(kSignSeconds);
    destroyFirstWithTag(scene(), kSignTag);
}

void bus_tap::SetValue(int value) { anotherScript->Tomaru(value); }
void bus_tap::GetValue() { speed_densha = anotherScript2->speed_densha; }
void bus_tap::GetValue2() {}
void bus_tap::CallFunction() { anotherScript3->AddHeartTap(); }

}  // namespace trainride
