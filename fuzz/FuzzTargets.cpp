/*
 * Turns raw fuzz bytes into calls on three readers: the asset loader, the save-file store and the
 * sim script parser. Each function stands alone and returns normally when its reader copes; a
 * check that does not hold ends in broken(), which aborts the process. Only the save-file path
 * touches the disk, through one scratch folder shared by all its runs.
 */
#include "FuzzTargets.h"

#include "app/GameComponents.h"
#include "platform/AssetCheck.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/FilePreferences.h"
#include "platform/headless/SimScript.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

namespace {

// The size is passed along, so zero bytes inside the input are kept instead of ending the string.
std::string text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A broken promise of a reader: stop loudly, so the fuzzer keeps the input.
[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// Constant answers keep the store's result from depending on when an input is replayed.
class FixedClock final : public engine::DeviceClock {
public:
    std::int64_t nowUtcSeconds() const override { return 1735725600; }
    std::int32_t utcOffsetSecondsAt(std::int64_t) const override { return 0; }
};

// This process's own folder for store files, emptied before each input.
const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code noShm;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", noShm)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable string;
        // afterwards it holds the real path.
        std::string pattern = (base / "trainride-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) broken("cannot make a scratch folder");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

bool sameEntries(const std::vector<engine::PreferenceEntry>& a, const std::vector<engine::PreferenceEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].value != b[i].value) return false;
    return true;
}

}  // namespace

void loadAssetFile(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and reused, since the registered components do not depend on the
    // bytes.
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        trainride::registerGameComponents(r);
        return r;
    }();
    std::vector<engine::AssetProblem> problems;
    engine::AssetLibrary library = engine::AssetLibrary::fromDocuments({{"fuzz.json", text(data, size)}}, problems);
    // The texts are built and dropped so that wording a problem is exercised along with finding
    // it.
    for (const auto& problem : engine::checkAssets(library, registry)) (void)problem.text();
    for (const auto& problem : problems) (void)problem.text();
}

void readSaveFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = scratchFolder();
    std::error_code ignored;
    for (const auto& leftover : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(leftover.path(), ignored);
    const std::filesystem::path file = folder / "prefs.json";
    {
        // The inner block closes the file, so all bytes are written out before the store opens it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    FixedClock clock;
    auto quiet = [](std::string_view) {};
    std::vector<engine::PreferenceEntry> kept;
    {
        // The entries are copied before saving, and this store is gone before the second one reads
        // the file, so the comparison rests on what reached the disk.
        engine::FilePreferences store(file, quiet, clock);
        kept = store.entries();
        store.save();
    }
    engine::FilePreferences again(file, quiet, clock);
    if (!sameEntries(again.entries(), kept)) broken("what the store kept did not read back after a save");
}

void parseSimScript(const std::uint8_t* data, std::size_t size) {
    engine::SimScript script = engine::parseSimScript(text(data, size));
    if (!script.ok() && script.errorLine <= 0) broken("a malformed script without its line number");
}

}  // namespace fuzzing
