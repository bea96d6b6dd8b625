#pragma once
// Helpers for the ride's scenery tests: the objects of a tag that are still
// in the scene, the buttons of a kind in the live sets, and a ride put into
// automatic mode (the train cruising at 2).
#include "ride/RideWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ride_testing {

// Objects with the tag that are not on their way out.
inline std::vector<engine::GameObject*> live(RideWorld& r, std::string_view tag) {
    std::vector<engine::GameObject*> found;
    for (const auto& o : r.world->scene().objects())
        if (o->tag() == tag && !o->destroyPending()) found.push_back(o.get());
    return found;
}

inline std::vector<engine::GameObject*> liveNamed(RideWorld& r, std::string_view name) {
    std::vector<engine::GameObject*> found;
    for (const auto& o : r.world->scene().objects())
        if (o->name() == name && !o->destroyPending()) found.push_back(o.get());
    return found;
}

// The live objects carrying a component of type T, in creation order.
template <class T>
std::vector<T*> liveWith(RideWorld& r) {
    std::vector<T*> found;
    for (const auto& o : r.world->scene().objects())
        if (!o->destroyPending())
            if (T* c = o->getComponent<T>()) found.push_back(c);
    return found;
}

template <class T>
T& firstLive(RideWorld& r) {
    std::vector<T*> all = liveWith<T>(r);
    if (all.empty()) throw engine::MissingObject("no live " + std::string(T::kTypeName));
    return *all.front();
}

inline bool logged(const RideWorld& r, const std::string& line) {
    const auto& log = r.world->events.log;
    return std::find(log.begin(), log.end(), line) != log.end();
}

inline int loggedCount(const RideWorld& r, const std::string& line) {
    const auto& log = r.world->events.log;
    return int(std::count(log.begin(), log.end(), line));
}

inline int soundCount(const RideWorld& r, const std::string& clip) {
    int n = 0;
    for (const auto& s : r.world->events.sounds) n += s.rfind(clip + "@", 0) == 0;
    return n;
}

inline engine::TemplateRef templateNamed(const RideWorld& r, std::string_view name) {
    const engine::ObjectDesc* desc = r.world->assets_.findTemplate(name);
    if (!desc) throw engine::MissingObject("no template " + std::string(name));
    return engine::TemplateRef(desc);
}

// The ride in automatic mode, the train running at 2.
inline void toAutomatic(RideWorld& r) {
    r.tapModeButton();
    r.frames(1);
}

// Runs frames until the condition holds, at most `limit` of them; answers
// whether it came to hold.
template <class Condition>
bool runUntil(RideWorld& r, Condition holds, int limit, double dt = 1.0 / 60) {
    for (int i = 0; i < limit; ++i) {
        if (holds()) return true;
        r.frames(1, dt);
    }
    return holds();
}

}  // namespace ride_testing
