// The float at which a rising test first holds answers as the test does, at
// the edge to the bit and at both ends of the float line.
#include "platform/FloatThreshold.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(FloatThreshold, FindsTheFirstFloatOfARoundedTestToTheBit) {
    // A test of rounded steps whose edge falls between two products.
    const auto holds = [](float x) { return (x - 0.3f) * 7.1f / 0.9f + 2.2f >= 4.4f; };
    const float lowest = engine::lowestFloatWhere(holds);
    EXPECT_TRUE(holds(lowest));
    EXPECT_FALSE(holds(std::nextafter(lowest, -kInfinity)));
    for (float x = lowest - 0.001f; x < lowest + 0.001f; x = std::nextafter(x, kInfinity) + 0.00001f)
        EXPECT_EQ(x >= lowest, holds(x)) << x;
}

TEST(FloatThreshold, AnswersAtTheEndsOfTheFloatLine) {
    EXPECT_EQ(engine::lowestFloatWhere([](float) { return true; }), -kInfinity);
    EXPECT_TRUE(std::isnan(engine::lowestFloatWhere([](float) { return false; })));
    EXPECT_EQ(engine::lowestFloatWhere([](float x) { return x >= 0; }), 0.0f);
    EXPECT_EQ(engine::lowestFloatWhere([](float x) { return x > -1; }), std::nextafter(-1.0f, 0.0f));
    EXPECT_EQ(engine::lowestFloatWhere([](float x) { return x > 0; }), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(engine::lowestFloatWhere([](float x) { return x >= kInfinity; }), kInfinity);
}

}  // namespace
