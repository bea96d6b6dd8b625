/*
 * Turns the device heading into a label index and replaces the label on the canvas with the one
 * for that index. A start label is placed first, so there is one to replace in the first frame
 * step.
 */
#include "ride/mojiCntScript.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {

constexpr float kSectorWidth = 22.5f;
// North straddles 0: from 348.75 up to 360 and from 0 up to 11.25.
constexpr float kFirstSectorStart = 11.25f;
constexpr float kNorthWrapStart = 348.75f;
constexpr float kFullCircle = 360;

}  // namespace

void mojiCntScript::bind(engine::Binder& b) {
    b.field("canvas", canvas);
    b.field("houi_hani", houi_hani);
    b.field("moji_kirikae", moji_kirikae);
}

void mojiCntScript::onStart() { scene().instantiate(moji_kirikae.at(kNorth), *canvas); }

void mojiCntScript::onFrame() {
    houi_hani = float(engine().device().heading());
    const int label = labelFor(houi_hani);
    // A negative index leaves the present label standing; a NaN heading ends here too, as it fails
    // every range test.
    if (label >= 0) show(label);
}

int mojiCntScript::labelFor(float heading) {
    if ((heading >= 0 && heading < kFirstSectorStart) || (heading >= kNorthWrapStart && heading < kFullCircle))
        return kNorth;
    // Heading 50 gives k = 1, whose sector runs from 33.75 up to 56.25. The last sector, k = 14,
    // ends at 348.75, where north begins.
    for (int k = 0; k < kNorth; ++k) {
        const float start = kFirstSectorStart + kSectorWidth * float(k);
        if (heading >= start && heading < start + kSectorWidth) return k;
    }
    return -1;
}

void mojiCntScript::show(int label) {
    destroyFirstWithTag(scene(), labelTag_);
    scene().instantiate(moji_kirikae.at(std::size_t(label)), *canvas);
}

}  // namespace trainride
