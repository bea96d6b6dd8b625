#pragma once
// Everything the game remembers between runs: seven values of the persisted
// store. This is the one place their keys are written; components read and
// write them only through here. Each reader passes its own default where the
// game's readers differ (the consent check reads an absent "npa" as -1,
// everyone else as 0).
//
// Which writes are saved at once follows the game's rules: the launch state,
// the heart count, the review stage and the review flag always; the login
// date as its writer says. A consent write is not saved by itself: the
// consent scene saves right after the player's choice (so a crash cannot
// lose it), while a reset to "ask again" reaches storage with the next save.
#include <string>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace trainride {

class PersistedKeys {
public:
    explicit PersistedKeys(engine::Preferences& store) : store_(store) {}
    explicit PersistedKeys(engine::Engine& engine);

    // "kidou": 0 never launched, 1 launched (first ride not yet started), 2 ridden.
    int kidou() const;
    void setKidou(int value);

    // "npa": -1 ask (again), 0 personalised ads allowed, 1 non-personalised only.
    int npa(int defaultValue = 0) const;
    void setNpa(int value);

    // "SaveHeart": the heart count.
    int saveHeart() const;
    void setSaveHeart(int value);

    // "today_save": the date code of the last daily login, as decimal text.
    std::string todaySave() const;
    enum class Save { Now, WithNextSave };
    void setTodaySave(const std::string& code, Save when);

    // "kidou_rev": the review schedule, 0 to 3.
    int kidouRev() const;
    void setKidouRev(int value);

    // "review": 1 once the player confirmed the review is done.
    int review() const;
    void setReview(int value);

    // "gate_all": 1 when the parents put every outbound link and the
    // ad-settings buttons behind the hold gate; 0 (or absent) leaves the gate
    // where the scenes put it. Set from the command line, saved at once.
    bool gateAll() const;
    void setGateAll(bool value);

    void save();

private:
    engine::Preferences& store_;
};

}  // namespace trainride
