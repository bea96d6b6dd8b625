/*
 * Expands one 64-bit seed into four words of state and draws numbers from them. Both ranges take
 * their bits from next(), so they share one sequence: adding, dropping or reordering a draw
 * changes the results after it.
 */
#include "platform/Random.h"

namespace engine {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// The seed is a by-value copy that splitMix advances, giving four different words; xoshiro would
// stay at zero forever from an all-zero state.
void Random::reseed(std::uint64_t seed) {
    for (auto& s : state_) s = splitMix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int low, int highExclusive) {
    // An empty range uses no draw.
    if (highExclusive <= low) return low;
    const std::uint64_t span = std::uint64_t(std::int64_t(highExclusive) - low);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = ~std::uint64_t(0) - (~std::uint64_t(0) % span);
    std::uint64_t draw;
    // For span 10 the limit is 18446744073709551610, so the top six values are redrawn.
    do draw = next();
    while (draw >= limit);
    return int(std::int64_t(low) + std::int64_t(draw % span));
}

float Random::range(float low, float highInclusive) {
    // 24 random bits over 2^24 - 1 steps reach both ends.
    const double unit = double(next() >> 40) / double((1u << 24) - 1);
    return float(low + (double(highInclusive) - low) * unit);
}

}  // namespace engine
