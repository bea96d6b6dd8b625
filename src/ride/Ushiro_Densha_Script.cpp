/*
 * Keeps one train at a time moving along the rear track and replaces it when it reaches the exit.
 * Each frame step finds the current train by its tag and either moves it or sends the next; ikkai2
 * carries the choice of train list from one replacement to the next.
 */
#include "ride/Ushiro_Densha_Script.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

void Ushiro_Densha_Script::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("densha_shitei", densha_shitei);
    b.field("speed_densha", speed_densha);
    b.field("bg00_speed", bg00_speed);
    b.field("bg00speed_ac", bg00speed_ac);
    b.field("ikkai2", ikkai2);
    b.field("zairaisen_variation", zairaisen_variation);
    b.field("zairaisen", zairaisen);
    b.field("shinkansen_variation", shinkansen_variation);
    b.field("shinkansen", shinkansen);
    b.operation("Kirikae1", [this] { Kirikae1(); });
    b.operation("Kirikae2", [this] { Kirikae2(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void Ushiro_Densha_Script::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    // The first train on the rear track is always a bullet train.
    densha_shitei = engine().random().range(0, shinkansen_variation);
    // The first train starts at this object's own x, while later ones start at kEntryX.
    scene().instantiate(shinkansen.at(std::size_t(densha_shitei)),
                        engine::Vec3{gameObject().position().x, kTrackY, kTrackZ});
}

void Ushiro_Densha_Script::onFrame() {
    // The speed copied in the previous frame step.
    bg00speed_ac = speed_densha * bg00_speed;
    engine::GameObject& train = scene().objectWithTag(trainTag_);
    const float x = train.position().x;
    GetValue();
    // At a copied speed of 3 and 0.02 s the step is 3 * 1.4 * 0.02 + 0.2 = 0.284. Since x was read
    // before the move, a train passing 50 is replaced in the following step.
    if (x < kExitX) train.translate({bg00speed_ac * deltaTime() + kOwnStep, 0, 0});
    else if (ikkai2 == 0) Kirikae1();
    else Kirikae2();
}

void Ushiro_Densha_Script::Kirikae1() {
    sendNext(zairaisen, zairaisen_variation);
    ikkai2 = 1;
}

void Ushiro_Densha_Script::Kirikae2() {
    sendNext(shinkansen, shinkansen_variation);
    ikkai2 = 0;
}

void Ushiro_Densha_Script::sendNext(const std::vector<engine::TemplateRef>& trains, int variation) {
    // Removal goes by tag, so it comes before the new train is placed and cannot pick that one.
    destroyFirstWithTag(scene(), "densha_1");
    densha_shitei = engine().random().range(0, variation);
    scene().instantiate(trains.at(std::size_t(densha_shitei)), engine::Vec3{kEntryX, kTrackY, kTrackZ});
}

void Ushiro_Densha_Script::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
