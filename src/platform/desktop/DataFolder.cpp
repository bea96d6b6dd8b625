/*
 * Builds a short list of candidate folders from the given places and returns the first that
 * exists, along with those it tried.
 */
#include "platform/desktop/DataFolder.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // equivalent compares the folders themselves, so two spellings of one folder match; a failed
    // lookup counts as different.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

}  // namespace

DataFolder findDataFolder(const DataFolderPlaces& places) {
    DataFolder found;
    std::vector<fs::path> candidates;
    // The ".." is folded in the text alone: "/opt/x/bin" with "../share/NAME" gives
    // "/opt/x/share/NAME".
    if (!places.program.empty()) candidates.push_back((places.program / places.installed).lexically_normal());
    if (sameFolder(places.program, places.buildFolder)) candidates.push_back(places.buildData);
    for (const fs::path& place : candidates) {
        found.looked.push_back(place);
        if (isFolder(place)) {
            found.path = place;
            break;
        }
    }
    return found;
}

fs::path runningProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

}  // namespace engine
