/*
 * Replaces the picture under the canvas in each frame step according to ekisha_ichi, and touches
 * nothing while that is 0.
 */
#include "ride/Eki_gage.h"

#include "ride/RideLookups.h"

namespace trainride {

void Eki_gage::bind(engine::Binder& b) {
    b.field("canvas", canvas);
    b.field("Ekigage", Ekigage);
    b.field("ekisha_ichi", ekisha_ichi);
}

void Eki_gage::onFrame() {
    if (ekisha_ichi >= 1 && ekisha_ichi <= kPictures) {
        destroyFirstWithTag(scene(), "ekigage");
        canvas = &scene().objectNamed("Canvas");
        // Step 1 takes entry 6 - 1 = 5 and step 6 entry 0, so the list needs six entries.
        scene().instantiate(Ekigage.at(std::size_t(kPictures - ekisha_ichi)), *canvas);
    } else if (ekisha_ichi == kCleared) {
        destroyFirstWithTag(scene(), "ekigage");
    }
}

}  // namespace trainride
