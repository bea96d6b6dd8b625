// Every input the fuzzers keep (the seed files and each crash they found)
// goes through its reader again in the normal build, so a mended fault stays
// mended without any fuzzing time.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Target {
    const char* folder;
    void (*read)(const std::uint8_t*, std::size_t);
};

class FuzzCorpus : public testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryKeptInputIsReadWithoutAFault) {
    const std::filesystem::path folder = std::filesystem::path(TRAINRIDE_FUZZ_DIR) / "corpus" / GetParam().folder;
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    ASSERT_FALSE(inputs.empty()) << "no corpus in " << folder;
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.string());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NO_THROW(GetParam().read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzCorpus,
                         testing::Values(Target{"assets", fuzzing::loadAssetFile}, Target{"save", fuzzing::readSaveFile},
                                         Target{"sim", fuzzing::parseSimScript}),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.folder); });

}  // namespace
