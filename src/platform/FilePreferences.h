#pragma once
// Preferences kept in one JSON file on the device, written so that a crash or a
// pulled plug mid-save leaves either the old or the new file, never a broken
// one. A damaged file is never deleted: it is moved aside, logged, and the
// previous good copy ("<file>.bak") takes its place if there is one.
#include "platform/DebugLog.h"
#include "platform/DeviceClock.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace engine {

// Reads one environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// $XDG_DATA_HOME/<app>/prefs.json when that is set and absolute, else
// $HOME/.local/share/<app>/prefs.json. With neither usable the path is relative
// (<app>/prefs.json), so the game still keeps its settings next to itself.
std::filesystem::path defaultPreferencesPath(const EnvironmentLookup& environment,
                                             const char* appName = "trainride");
// The same, read from this process's environment.
std::filesystem::path defaultPreferencesPath(const char* appName = "trainride");

// $XDG_CACHE_HOME/<app> when that is set and absolute, else $HOME/.cache/<app>;
// empty with neither: what is only a cache is better not kept at all than
// kept beside whatever folder the game was started in.
std::filesystem::path defaultCacheFolder(const EnvironmentLookup& environment, const char* appName = "trainride");
std::filesystem::path defaultCacheFolder(const char* appName = "trainride");

class FilePreferences final : public Preferences {
public:
    // Loads the file now; problems go to the log and never out as exceptions.
    // The clock only names a damaged file when it is moved aside.
    FilePreferences(std::filesystem::path file, LogSink log, const DeviceClock& clock);
    // As above, naming damaged files after the system clock.
    FilePreferences(std::filesystem::path file, LogSink log);

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override;
    void setText(std::string_view key, std::string_view value) override;

    // Writes the whole store. A failure is logged and the values stay in
    // memory, so a full disk never stops the game.
    void save() override;

    std::vector<PreferenceEntry> entries() const override;

    const std::filesystem::path& path() const;

private:
    FilePreferences(std::filesystem::path file, LogSink log, std::int64_t nowUtcSeconds);

    void load(std::int64_t nowUtcSeconds);
    bool moveDamagedFileAside(const std::string& problem, std::int64_t nowUtcSeconds);
    void loadBackup();
    void adopt(const std::vector<PreferenceEntry>& loaded);
    void adoptReadable(const std::vector<PreferenceEntry>& loaded, const std::vector<std::string>& droppedLines);
    void removeLeftoverTemporaries() const;
    std::string serializeForSave() const;
    void writeToDisk(const std::string& bytes) const;
    void report(const std::string& line) const;

    std::filesystem::path file_;
    std::filesystem::path backup_;
    LogSink log_;
    MemoryPreferences values_;
    // Keys whose text was read as a number, each logged once.
    mutable std::set<std::string, std::less<>> textsReadAsNumbers_;
};

}  // namespace engine
