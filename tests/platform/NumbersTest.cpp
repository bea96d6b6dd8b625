// Numbers as people write them: only plain decimals the type can hold.
#include "platform/Numbers.h"

#include <gtest/gtest.h>

namespace {

struct Written {
    const char* text;
    bool isDouble;
    bool isFloat;
};

TEST(Numbers, OnlyPlainDecimalsInRangeAreNumbers) {
    const Written cases[] = {
        {"12", true, true},       {"-0.5", true, true},     {"1.", true, true},     {".5", true, true},
        {"6.02e23", true, true},  {"1E-3", true, true},     {"0e-999", true, true}, {"-0", true, true},
        {"1e39", true, false},    {"1e-50", true, false},   {"1e999", false, false}, {"1e-400", false, false},
        {"nan", false, false},    {"inf", false, false},    {"-inf", false, false}, {"0x10", false, false},
        {"+1", false, false},     {" 1", false, false},     {"1 ", false, false},   {"", false, false},
        {"-", false, false},      {".", false, false},      {"1e", false, false},   {"1e+", false, false},
        {"1.2.3", false, false},  {"--1", false, false},
    };
    for (const Written& c : cases) {
        EXPECT_EQ(engine::parseDouble(c.text).has_value(), c.isDouble) << '"' << c.text << '"';
        EXPECT_EQ(engine::parseFloat(c.text).has_value(), c.isFloat) << '"' << c.text << '"';
    }
    EXPECT_EQ(engine::parseDouble("-0.25"), -0.25);
    EXPECT_EQ(engine::parseFloat("0.1"), 0.1f);
}

}  // namespace
