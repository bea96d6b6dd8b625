#pragma once
// The eviction both of the window's caches use: while a cache holds more
// than its bound, the entry touched longest ago goes (its `lastTouch`
// counts uses across frames and within one), but never one that `keep`
// names: the entry being drawn, and those a frame still holds copies of.

#include <cstdint>

namespace engine {

// Counts the uses of a cache's entries, and marks from which use on they
// are held: what a frame touches after `holdFromNow` stays until `letGo`.
class TouchClock {
public:
    std::uint64_t touch() { return ++touches_; }
    void holdFromNow() { heldFrom_ = touches_ + 1; }
    void letGo() { heldFrom_ = kNothingHeld; }
    bool held(std::uint64_t lastTouch) const { return lastTouch >= heldFrom_; }

private:
    static constexpr std::uint64_t kNothingHeld = ~std::uint64_t(0);
    std::uint64_t touches_ = 0;
    std::uint64_t heldFrom_ = kNothingHeld;
};

template <typename Entries, typename Keep, typename Over, typename Forget>
void forgetOldestWhile(Entries& entries, Keep keep, Over over, Forget forget) {
    while (over()) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (!keep(it->second) && (oldest == entries.end() || it->second.lastTouch < oldest->second.lastTouch))
                oldest = it;
        if (oldest == entries.end()) return;  // what is kept is all there is
        forget(oldest);
    }
}

}  // namespace engine
