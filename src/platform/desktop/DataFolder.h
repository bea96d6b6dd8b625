#pragma once
// Where a desktop program finds the data it ships with. An installed program
// keeps it at a fixed place beside its own folder (bin/../share/NAME), so a
// whole installation can be moved and still works; a program run from its
// build folder reads the data from the source tree it was built from.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct DataFolderPlaces {
    std::filesystem::path program;      // the folder the running program is in
    std::filesystem::path installed;    // the data relative to that folder, e.g. ../share/NAME
    std::filesystem::path buildFolder;  // where the build puts the program
    std::filesystem::path buildData;    // the data a program in its build folder reads
};

struct DataFolder {
    std::filesystem::path path;               // empty when none was found
    std::vector<std::filesystem::path> looked;  // every place tried, in order
};

// The installed place first, then, only for the program in its own build
// folder, the build's data. A place counts when it is a folder.
DataFolder findDataFolder(const DataFolderPlaces& places);

// The folder of the running program, symbolic links resolved; empty when the
// system does not say.
std::filesystem::path runningProgramFolder();

}  // namespace engine
