// The command line: numbers in options are plain decimals in range.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, AHeadingIsAPlainFiniteNumber) {
    const auto given = trainride::parseCommandLine({"--heading", "-90.5"});
    EXPECT_TRUE(given.error.empty()) << given.error;
    EXPECT_EQ(given.play.heading, -90.5);
    for (const char* bad : {"nan", "inf", "1e999", "0x10", " 90", "90deg"}) {
        EXPECT_EQ(trainride::parseCommandLine({"--heading", bad}).error, "--heading takes a number of degrees") << bad;
    }
}

}  // namespace
