/*
 * Counts frame steps in hindo up to the target in omiram, then drops an acorn, clears the count
 * and draws the next target.
 */
#include "traffic/donguri_Script.h"

#include "platform/Engine.h"
#include "traffic/Roadside.h"

namespace trainride {

namespace {

constexpr int kLeastFrames = 1500;
constexpr int kMostFrames = 1999;

}  // namespace

void donguri_Script::bind(engine::Binder& b) {
    b.field("car", car);
    b.field("car_variation", car_variation);
    b.field("car_shitei", car_shitei);
    b.field("hindo", hindo);
    b.field("omiram", omiram);
    b.field("ichi_y_1", ichi_y_1);
    b.field("ichi_z_1", ichi_z_1);
}

void donguri_Script::onFrame() {
    if (hindo > omiram) return;
    hindo += 1;
    if (hindo == omiram) dropAcorn();
}

void donguri_Script::dropAcorn() {
    // The upper bound is left out: a car_variation of 3 draws 0, 1 or 2.
    car_shitei = engine().random().range(0, car_variation);
    placeVehicle(scene(), car, car_shitei, {gameObject().position().x, ichi_y_1, ichi_z_1}, false);
    hindo = 0;
    // The added 1 lets kMostFrames itself be drawn.
    omiram = engine().random().range(kLeastFrames, kMostFrames + 1);
}

}  // namespace trainride
