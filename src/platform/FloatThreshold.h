#pragma once
// The float at which a rising test first holds. A test built of rounded
// float steps that each keep order (adding, subtracting, multiplying or
// dividing by a positive number) and then compared against a limit is false
// below some float and true from it on: finding that float once turns the
// whole test into one comparison that gives the same answer to the bit.
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace float_order {

// Floats in their order as integers, -0 and +0 as one. (memcpy, not
// std::bit_cast: the browser build's library lacks it.)
inline std::int64_t key(float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits >= 0 ? std::int64_t(bits) : -std::int64_t(bits & 0x7fffffff);
}
inline float fromKey(std::int64_t key) {
    const std::int32_t bits = std::int32_t(key >= 0 ? key : -key);
    float magnitude;
    std::memcpy(&magnitude, &bits, sizeof magnitude);
    return key >= 0 ? magnitude : -magnitude;
}

}  // namespace float_order

// The lowest float x (from -infinity up) for which holds(x) is true, given
// that once true it stays true for every larger float; NaN when it holds for
// none, so that `y >= answer` is false for every y as the test would be. A
// NaN y fails `y >= answer` too: a test of NaN should fail.
template <class Test>
float lowestFloatWhere(Test holds) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    std::int64_t low = float_order::key(-infinity), high = float_order::key(infinity);
    if (!holds(infinity)) return std::numeric_limits<float>::quiet_NaN();
    // holds(fromKey(high)) is true throughout; every key below low fails.
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (holds(float_order::fromKey(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return float_order::fromKey(high);
}

}  // namespace engine
