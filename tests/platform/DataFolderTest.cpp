/*
 * Tests how the program finds its data: first in a place relative to its own folder, then, only
 * when it runs from the build folder, in the source tree. The fixture lays out such folders under
 * a fresh temporary root, from() describes them as seen by a program in a given folder, and each
 * test checks the path found or the places looked in.
 */
#include "platform/desktop/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::DataFolderPlaces;

// An installation and a build side by side under one fresh folder:
//   prefix/bin, prefix/share/game      an installed program and its data
//   build, source/data                 a build folder and the source tree's data
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::path(testing::TempDir()) / "datafolder-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in the string itself, so root_ can only be
        // set afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr) << name;
        root_ = name;
        for (const char* folder : {"prefix/bin", "prefix/share/game", "build", "source/data", "moved/bin"})
            fs::create_directories(root_ / folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    DataFolderPlaces from(const char* programFolder) const {
        // The second place is relative to the program's folder. Paths compare as text, so the
        // tests expect prefix/share/game, with the ".." already resolved.
        return {root_ / programFolder, "../share/game", root_ / "build", root_ / "source/data"};
    }

    fs::path root_;
};

TEST_F(DataFolderTest, AnInstalledProgramReadsTheDataBesideItsFolder) {
    const engine::DataFolder found = engine::findDataFolder(from("prefix/bin"));
    EXPECT_EQ(found.path, root_ / "prefix/share/game");
    EXPECT_EQ(found.looked, std::vector<fs::path>{root_ / "prefix/share/game"});
}

TEST_F(DataFolderTest, TheBuildsDataServesOnlyTheProgramInItsBuildFolder) {
    EXPECT_EQ(engine::findDataFolder(from("build")).path, root_ / "source/data");

    // A copy moved away from the build has nothing beside it and is told so.
    const engine::DataFolder moved = engine::findDataFolder(from("moved/bin"));
    EXPECT_TRUE(moved.path.empty());
    EXPECT_EQ(moved.looked, std::vector<fs::path>{root_ / "moved/share/game"});
}

TEST_F(DataFolderTest, TheInstalledPlaceComesFirstAndEveryPlaceTriedIsNamed) {
    fs::create_directories(root_ / "share/game");  // beside the build folder
    // Both places exist here, so this settles which one wins.
    EXPECT_EQ(engine::findDataFolder(from("build")).path, root_ / "share/game");

    fs::remove_all(root_ / "share");
    fs::remove_all(root_ / "source/data");
    const engine::DataFolder none = engine::findDataFolder(from("build"));
    EXPECT_TRUE(none.path.empty());
    EXPECT_EQ(none.looked, (std::vector<fs::path>{root_ / "share/game", root_ / "source/data"}));
}

TEST_F(DataFolderTest, APlainFileIsNoDataFolder) {
    fs::remove_all(root_ / "prefix/share/game");
    // The path exists but is a file, so checking for existence alone would accept it.
    std::ofstream(root_ / "prefix/share/game") << "not a folder";
    EXPECT_TRUE(engine::findDataFolder(from("prefix/bin")).path.empty());
}

TEST(RunningProgramFolder, IsTheFolderOfThisTestProgram) {
    // Compares the folders themselves, so a link or another spelling still matches.
    EXPECT_TRUE(fs::equivalent(engine::runningProgramFolder(), TRAINRIDE_HELPER_DIR));
}

}  // namespace
