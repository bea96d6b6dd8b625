/*
 * Gives each remembered value a typed getter and setter over one preferences store. The object
 * holds no values of its own, so callers can make one on the spot for a single read or write.
 * Setters differ in whether they also save.
 */
#include "app/PersistedKeys.h"

#include "platform/Engine.h"

namespace trainride {

namespace {
// These strings are the storage keys. With a changed key, values saved under the old one read as
// absent: a changed "kidou" would give 0, a first launch.
constexpr const char* kKidou = "kidou";
constexpr const char* kNpa = "npa";
constexpr const char* kSaveHeart = "SaveHeart";
constexpr const char* kTodaySave = "today_save";
constexpr const char* kKidouRev = "kidou_rev";
constexpr const char* kReview = "review";
constexpr const char* kGateAll = "gate_all";
}  // namespace

PersistedKeys::PersistedKeys(engine::Engine& engine) : store_(engine.preferences()) {}

int PersistedKeys::kidou() const { return store_.getInt(kKidou, 0); }
void PersistedKeys::setKidou(int value) {
    store_.setInt(kKidou, value);
    store_.save();
}

int PersistedKeys::npa(int defaultValue) const { return store_.getInt(kNpa, defaultValue); }
// Waits in the store until save() or another saving setter, such as setKidou, runs.
void PersistedKeys::setNpa(int value) { store_.setInt(kNpa, value); }

int PersistedKeys::saveHeart() const { return store_.getInt(kSaveHeart, 0); }
void PersistedKeys::setSaveHeart(int value) {
    store_.setInt(kSaveHeart, value);
    store_.save();
}

std::string PersistedKeys::todaySave() const { return store_.getText(kTodaySave, ""); }
void PersistedKeys::setTodaySave(const std::string& code, Save when) {
    store_.setText(kTodaySave, code);
    if (when == Save::Now) store_.save();
}

int PersistedKeys::kidouRev() const { return store_.getInt(kKidouRev, 0); }
void PersistedKeys::setKidouRev(int value) {
    store_.setInt(kKidouRev, value);
    store_.save();
}

int PersistedKeys::review() const { return store_.getInt(kReview, 0); }
void PersistedKeys::setReview(int value) {
    store_.setInt(kReview, value);
    store_.save();
}

// Only a stored 1 reads as true; an absent key or any other number gives false.
bool PersistedKeys::gateAll() const { return store_.getInt(kGateAll, 0) == 1; }
void PersistedKeys::setGateAll(bool value) {
    store_.setInt(kGateAll, value ? 1 : 0);
    store_.save();
}

void PersistedKeys::save() { store_.save(); }

}  // namespace trainride
