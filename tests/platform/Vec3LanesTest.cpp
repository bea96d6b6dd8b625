// The three axes worked out in the lanes of one vector answer what the
// functions for one axis at a time answer, to the bit: zero scales of either
// sign, infinities, NaNs, the smallest numbers and negative zeros included.
#include "platform/Vec3.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using engine::Vec3;

// Which of two NaNs an operation passes on is the compiler's choice of
// operand order, either way: a NaN only has to stay a NaN.
std::uint32_t laneBits(float f) { return std::isnan(f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f); }

void expectLanesMatchAxes(Vec3 lanes, Vec3 plain, const char* what, std::size_t i, std::size_t j) {
    EXPECT_EQ(laneBits(lanes.x), laneBits(plain.x)) << what << " x, case " << i << "/" << j;
    EXPECT_EQ(laneBits(lanes.y), laneBits(plain.y)) << what << " y, case " << i << "/" << j;
    EXPECT_EQ(laneBits(lanes.z), laneBits(plain.z)) << what << " z, case " << i << "/" << j;
}

TEST(Vec3Lanes, EveryLaneDoesWhatItsAxisDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.0137f, 3.0e38f, -2.5e-38f, tiny, inf, -inf, nan, 1.0f / 3, 7.25f};
    std::vector<Vec3> cases;
    for (float a : values)
        for (float b : {0.0f, -0.0f, 0.0137f, -7.5f, inf, nan, tiny})
            cases.push_back({a, b, a * b});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t j = 0; j < cases.size(); ++j) {
            const Vec3 v = cases[i], s = cases[j];
            using namespace engine::lanes;
            expectLanesMatchAxes(vec3(of(v) + of(s)), v + s, "sum", i, j);
            expectLanesMatchAxes(vec3(of(v) - of(s)), v - s, "difference", i, j);
            expectLanesMatchAxes(vec3(of(v) * of(s)), engine::scaled(v, s), "scaled", i, j);
            expectLanesMatchAxes(vec3(engine::lanes::unscaled(of(v), of(s))), engine::unscaled(v, s), "unscaled", i, j);
        }
    }
}

}  // namespace
