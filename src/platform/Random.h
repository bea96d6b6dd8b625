#pragma once
// The one source of randomness of a run. Seeded, so a run replays exactly;
// the generator is written out here (not taken from the standard library's
// distributions) so that a seed gives the same draws everywhere.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // A whole number from low to high - 1 (low when the range is empty).
    int range(int low, int highExclusive);
    // A real number from low to high, both ends included.
    float range(float low, float highInclusive);

    std::uint64_t next();

private:
    std::uint64_t state_[4];
};

}  // namespace engine
