#pragma once
// Names the tests of a table of cases after each case's description (its
// `what`), letters and digits only, as test names must be.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

}  // namespace testing_support
