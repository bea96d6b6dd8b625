#include "platform/FilePreferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kLogPrefix = "preferences: ";
// Every temporary file a save makes starts with "<file>" followed by this, so a
// later load can clear what a crash left behind without touching anything else.
constexpr std::string_view kTemporaryMark = ".tmp-";
// Far above anything the game writes; keeps a stray huge file from eating memory.
constexpr std::size_t kLargestReadableFile = 64 * 1024 * 1024;
// Damaged files are kept forever, so the counter after the timestamp needs a
// bound only to keep a broken folder from looping.
constexpr int kMostAsideNamesTried = 10000;

std::string osErrorMessage(int error) {
    return std::generic_category().message(error);
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

fs::path folderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Owns a file descriptor so that every early return closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Closes now and returns 0 or the errno: for a file just written, close can
    // be the first place the disk reports that the data did not arrive.
    int closeNow() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// ---- Reading -------------------------------------------------------------

struct FileBytes {
    enum class Outcome { Read, Missing, NotARegularFile, TooLarge, Failed };
    Outcome outcome;
    std::string bytes;
    int error = 0;
};

FileBytes readWholeFile(const fs::path& file) {
    using Outcome = FileBytes::Outcome;
    // O_NONBLOCK keeps a fifo in place of the file from hanging the game; it
    // changes nothing for a regular file.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        const int error = errno;
        return {error == ENOENT ? Outcome::Missing : Outcome::Failed, {}, error};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return {Outcome::Failed, {}, errno};
    }
    if (!S_ISREG(info.st_mode)) {
        return {Outcome::NotARegularFile, {}, 0};
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) {
            return {Outcome::Read, std::move(bytes), 0};
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {Outcome::Failed, {}, errno};
        }
        if (bytes.size() + static_cast<std::size_t>(count) > kLargestReadableFile) {
            return {Outcome::TooLarge, {}, 0};
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// A text from the file or the file system as the log shows it: quoted, with
// everything but printable ASCII escaped and bytes that are not UTF-8
// replaced, so that nothing in a damaged file can break or disguise a log line.
std::string quotedForLog(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', true, Json::error_handler_t::replace);
}

// A key whose value the store cannot hold, and why.
struct DroppedKey {
    std::string key;
    std::string why;
};

// Reads one object whose values are 32-bit integers or texts. A key holding
// anything else (a fraction, true or false, null, a list, an object, a number
// beyond 32 bits) is dropped with the reason and the rest are kept; a file that
// is not one JSON object is damaged as a whole. Nested values are skipped,
// not built, so deep nesting costs no stack and next to no memory.
class StoreReader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return drop("null"); }
    bool boolean(bool) override { return drop("true or false"); }
    bool number_integer(number_integer_t value) override {
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return drop("a whole number beyond 32 bits");
        }
        return accept(static_cast<std::int32_t>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max())) {
            return drop("a whole number beyond 32 bits");
        }
        return accept(static_cast<std::int32_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return drop("a number with a fraction or an exponent"); }
    bool string(string_t& value) override { return accept(std::move(value)); }
    bool binary(binary_t&) override { return drop("binary data"); }
    bool start_object(std::size_t) override { return open("an object"); }
    bool key(string_t& key) override {
        if (depth_ == 1) {
            key_ = std::move(key);
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open("a list"); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        // Our own words rather than the parser's message, which quotes the
        // file's bytes and could carry control characters into the log.
        problem_ = "not valid JSON near byte " + std::to_string(position);
        return false;
    }

    const std::string& problem() const { return problem_; }
    std::vector<PreferenceEntry> takeEntries() { return std::move(entries_); }
    std::vector<DroppedKey> takeDropped() { return std::move(dropped_); }

private:
    bool open(const char* what) {
        if (depth_ == 0 && std::string_view(what) != "an object") {
            problem_ = "the top level is not an object";
            return false;
        }
        if (depth_ == 1) {
            dropped_.push_back({std::move(key_), what});
        }
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool accept(PreferenceValue value) {
        if (depth_ == 0) {
            problem_ = "the top level is not an object";
            return false;
        }
        if (depth_ == 1) {
            entries_.push_back({std::move(key_), std::move(value)});
        }
        return true;
    }
    bool drop(const char* why) {
        if (depth_ == 0) {
            problem_ = "the top level is not an object";
            return false;
        }
        if (depth_ == 1) {
            dropped_.push_back({std::move(key_), why});
        }
        return true;
    }

    std::size_t depth_ = 0;  // 1 inside the top-level object
    std::string key_;
    std::vector<PreferenceEntry> entries_;
    std::vector<DroppedKey> dropped_;
    std::string problem_;
};

struct StoreFile {
    // Partly: valid JSON with some keys the store cannot hold.
    enum class State { Missing, Loaded, Partly, Damaged, Unreadable };
    State state;
    std::vector<PreferenceEntry> entries;
    std::string problem;
    std::vector<DroppedKey> dropped;
};

StoreFile parseStore(const std::string& bytes) {
    // JSON has no place for a raw NUL, but the parser takes one as the end of
    // input and would accept whatever follows it.
    if (bytes.find('\0') != std::string::npos) {
        return {StoreFile::State::Damaged, {}, "contains a NUL byte", {}};
    }
    StoreReader reader;
    try {
        if (Json::sax_parse(bytes, &reader)) {
            std::vector<DroppedKey> dropped = reader.takeDropped();
            const auto state = dropped.empty() ? StoreFile::State::Loaded : StoreFile::State::Partly;
            return {state, reader.takeEntries(), {}, std::move(dropped)};
        }
    } catch (const Json::exception&) {
        return {StoreFile::State::Damaged, {}, "not valid JSON", {}};
    }
    return {StoreFile::State::Damaged, {}, reader.problem(), {}};
}

std::vector<std::string> droppedKeyLines(const std::vector<DroppedKey>& dropped, const fs::path& file) {
    std::vector<std::string> lines;
    for (const DroppedKey& key : dropped) {
        lines.push_back(kLogPrefix + "dropped the key " + quotedForLog(key.key) + " of " + file.string() +
                        ": it holds " + key.why);
    }
    return lines;
}

StoreFile readStoreFile(const fs::path& file) {
    using Outcome = FileBytes::Outcome;
    using State = StoreFile::State;
    const FileBytes read = readWholeFile(file);
    switch (read.outcome) {
        case Outcome::Missing: return {State::Missing, {}, {}, {}};
        case Outcome::Failed: return {State::Unreadable, {}, osErrorMessage(read.error), {}};
        case Outcome::NotARegularFile: return {State::Damaged, {}, "not a regular file", {}};
        case Outcome::TooLarge: return {State::Damaged, {}, "too large to be a preferences file", {}};
        case Outcome::Read: break;
    }
    return parseStore(read.bytes);
}

// ---- Moving a damaged file aside -------------------------------------------

std::string utcTimestamp(std::int64_t unixSeconds) {
    using namespace std::chrono;
    // Year 0 to 9999 keeps the calendar arithmetic in range for any clock value.
    constexpr std::int64_t kLastSecondOf9999 = 253402300799;
    const sys_seconds instant{seconds(std::clamp<std::int64_t>(unixSeconds, 0, kLastSecondOf9999))};
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss time{instant - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// "<file>.damaged-<UTC timestamp>", with "-2", "-3", ... when that is taken,
// because an earlier damaged file must never be overwritten.
std::optional<fs::path> freeAsideName(const fs::path& file, std::int64_t nowUtcSeconds) {
    const fs::path first = withSuffix(file, ".damaged-" + utcTimestamp(nowUtcSeconds));
    for (int counter = 1; counter <= kMostAsideNamesTried; ++counter) {
        const fs::path candidate =
            counter == 1 ? first : withSuffix(first, "-" + std::to_string(counter));
        std::error_code ignored;
        if (fs::symlink_status(candidate, ignored).type() == fs::file_type::not_found) {
            return candidate;
        }
    }
    return std::nullopt;
}

// ---- Saving ----------------------------------------------------------------

struct SaveFailure {
    std::string action;
    fs::path path;
    std::string reason;
};

std::string describe(const SaveFailure& failure) {
    return failure.action + " " + failure.path.string() + ": " + failure.reason;
}

std::optional<SaveFailure> createFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return SaveFailure{"creating the folder", folder, error.message()};
    }
    return std::nullopt;
}

std::optional<SaveFailure> writeAndFlush(FileDescriptor& fd, std::string_view bytes,
                                         const fs::path& path) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd.get(), bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            return SaveFailure{"writing", path, osErrorMessage(error)};
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    if (::fsync(fd.get()) != 0) {
        const int error = errno;
        return SaveFailure{"flushing", path, osErrorMessage(error)};
    }
    if (const int error = fd.closeNow(); error != 0) {
        return SaveFailure{"closing", path, osErrorMessage(error)};
    }
    return std::nullopt;
}

struct WrittenFile {
    fs::path path;
    std::optional<SaveFailure> failure;
};

// A new, uniquely named file next to `file`, flushed to the disk. On failure
// nothing is left behind.
WrittenFile writeTemporaryFile(const fs::path& file, std::string_view bytes) {
    std::string name = withSuffix(file, std::string(kTemporaryMark) + "XXXXXX").string();
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        return {name, SaveFailure{"creating a temporary file", name, osErrorMessage(error)}};
    }
    WrittenFile written{name, writeAndFlush(fd, bytes, name)};
    if (written.failure) {
        ::unlink(name.c_str());
    }
    return written;
}

// For file systems without hard links: a flushed copy of the current file.
std::optional<SaveFailure> copyFlushed(const fs::path& from, const fs::path& to) {
    const FileBytes read = readWholeFile(from);
    if (read.outcome != FileBytes::Outcome::Read) {
        const std::string reason =
            read.error != 0 ? osErrorMessage(read.error) : "not a readable regular file";
        return SaveFailure{"copying", from, reason};
    }
    FileDescriptor fd(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        const int error = errno;
        return SaveFailure{"creating", to, osErrorMessage(error)};
    }
    auto failure = writeAndFlush(fd, read.bytes, to);
    if (failure) {
        ::unlink(to.c_str());
    }
    return failure;
}

// Points "<file>.bak" at the file as it is now, just before the new one
// replaces it. The copy is made under a temporary name and renamed, so an
// existing backup is only ever replaced whole and the main file never moves.
std::optional<SaveFailure> keepBackup(const fs::path& file, const fs::path& backup,
                                      const fs::path& temporary) {
    const fs::path staged = withSuffix(temporary, ".bak");
    if (::link(file.c_str(), staged.c_str()) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;  // the first save: nothing to keep yet
        }
        if (auto failure = copyFlushed(file, staged)) {
            return failure;
        }
    }
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        SaveFailure failure{"replacing the backup", backup, osErrorMessage(error)};
        ::unlink(staged.c_str());
        return failure;
    }
    return std::nullopt;
}

// Where the store points when it is a symbolic link.
std::optional<std::string> symbolicLinkTarget(const fs::path& file) {
    std::error_code error;
    if (fs::symlink_status(file, error).type() != fs::file_type::symlink) {
        return std::nullopt;
    }
    const fs::path target = fs::read_symlink(file, error);
    return error ? std::string("an unreadable target") : target.string();
}

// Makes the renames themselves survive a power cut.
std::optional<SaveFailure> flushFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || ::fsync(fd.get()) != 0) {
        const int error = errno;
        return SaveFailure{"flushing the folder", folder, osErrorMessage(error)};
    }
    return std::nullopt;
}

Json toJson(std::vector<PreferenceEntry> entries) {
    Json object = Json::object();
    for (auto& entry : entries) {
        std::visit([&object, &entry](auto& typed) { object[entry.key] = std::move(typed); }, entry.value);
    }
    return object;
}

std::int64_t systemUtcSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool isAbsolutePath(const std::optional<std::string>& value) {
    return value.has_value() && fs::path(*value).is_absolute();
}

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

fs::path defaultPreferencesPath(const EnvironmentLookup& environment, const char* appName) {
    fs::path dataHome;
    if (const auto xdgDataHome = environment("XDG_DATA_HOME"); isAbsolutePath(xdgDataHome)) {
        dataHome = *xdgDataHome;
    } else if (const auto home = environment("HOME"); isAbsolutePath(home)) {
        dataHome = fs::path(*home) / ".local" / "share";
    }
    return dataHome / appName / "prefs.json";
}

fs::path defaultPreferencesPath(const char* appName) {
    return defaultPreferencesPath(environmentValue, appName);
}

fs::path defaultCacheFolder(const EnvironmentLookup& environment, const char* appName) {
    if (const auto xdgCacheHome = environment("XDG_CACHE_HOME"); isAbsolutePath(xdgCacheHome))
        return fs::path(*xdgCacheHome) / appName;
    if (const auto home = environment("HOME"); isAbsolutePath(home)) return fs::path(*home) / ".cache" / appName;
    return {};
}

fs::path defaultCacheFolder(const char* appName) { return defaultCacheFolder(environmentValue, appName); }

FilePreferences::FilePreferences(fs::path file, LogSink log, const DeviceClock& clock)
    : FilePreferences(std::move(file), std::move(log), clock.nowUtcSeconds()) {}

FilePreferences::FilePreferences(fs::path file, LogSink log)
    : FilePreferences(std::move(file), std::move(log), systemUtcSeconds()) {}

FilePreferences::FilePreferences(fs::path file, LogSink log, std::int64_t nowUtcSeconds)
    : file_(std::move(file)), backup_(withSuffix(file_, ".bak")), log_(std::move(log)) {
    try {
        load(nowUtcSeconds);
    } catch (const std::exception& error) {
        values_ = MemoryPreferences();
        report(kLogPrefix + "could not load " + file_.string() + " (" + error.what() +
               "); starting from defaults");
    }
}

// A hand-edited save may hold "42" where 42 belongs; the number it plainly
// means is better than the default, which the next save would write over it.
std::int32_t FilePreferences::getInt(std::string_view key, std::int32_t defaultValue) const {
    const std::string text = values_.getText(key);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return values_.getInt(key, defaultValue);
    }
    if (textsReadAsNumbers_.insert(std::string(key)).second) {
        report(kLogPrefix + "the key " + quotedForLog(key) + " holds the text " + quotedForLog(text) +
               " where a whole number belongs; read it as " + std::to_string(number));
    }
    return number;
}

void FilePreferences::setInt(std::string_view key, std::int32_t value) {
    values_.setInt(key, value);
}

std::string FilePreferences::getText(std::string_view key, std::string_view defaultValue) const {
    return values_.getText(key, defaultValue);
}

void FilePreferences::setText(std::string_view key, std::string_view value) {
    values_.setText(key, value);
}

std::vector<PreferenceEntry> FilePreferences::entries() const {
    return values_.entries();
}

const fs::path& FilePreferences::path() const {
    return file_;
}

void FilePreferences::load(std::int64_t nowUtcSeconds) {
    removeLeftoverTemporaries();
    const StoreFile stored = readStoreFile(file_);
    switch (stored.state) {
        case StoreFile::State::Missing:
            return;
        case StoreFile::State::Loaded:
            adopt(stored.entries);
            return;
        case StoreFile::State::Partly: {
            // The keys that could be read win over the backup, which is
            // older. They are written back at once, so a game killed before
            // its next save still finds them; not while the damaged file is
            // still in place, since a save would make it the backup.
            const bool setAside =
                moveDamagedFileAside("some keys hold values the store cannot keep", nowUtcSeconds);
            adoptReadable(stored.entries, droppedKeyLines(stored.dropped, file_));
            if (setAside) {
                save();
            }
            return;
        }
        case StoreFile::State::Damaged:
            moveDamagedFileAside(stored.problem, nowUtcSeconds);
            break;
        case StoreFile::State::Unreadable:
            report(kLogPrefix + "could not read " + file_.string() + ": " + stored.problem);
            break;
    }
    loadBackup();
}

bool FilePreferences::moveDamagedFileAside(const std::string& problem, std::int64_t nowUtcSeconds) {
    const std::string damaged = kLogPrefix + file_.string() + " is damaged (" + problem + "); ";
    const std::optional<fs::path> aside = freeAsideName(file_, nowUtcSeconds);
    if (!aside) {
        report(damaged + "found no free name to move it aside");
        return false;
    }
    if (::rename(file_.c_str(), aside->c_str()) != 0) {
        const int error = errno;
        report(damaged + "could not move it to " + aside->string() + ": " + osErrorMessage(error));
        return false;
    }
    report(damaged + "moved it to " + aside->string());
    return true;
}

void FilePreferences::loadBackup() {
    const StoreFile stored = readStoreFile(backup_);
    switch (stored.state) {
        case StoreFile::State::Loaded:
            adopt(stored.entries);
            report(kLogPrefix + "loaded the backup " + backup_.string() + " instead");
            return;
        case StoreFile::State::Partly:
            report(kLogPrefix + "loaded the backup " + backup_.string() + " instead");
            adoptReadable(stored.entries, droppedKeyLines(stored.dropped, backup_));
            return;
        case StoreFile::State::Missing:
            report(kLogPrefix + "no backup at " + backup_.string() + "; starting from defaults");
            return;
        case StoreFile::State::Damaged:
        case StoreFile::State::Unreadable:
            report(kLogPrefix + "the backup " + backup_.string() + " is unusable too (" +
                   stored.problem + "); starting from defaults");
            return;
    }
}

void FilePreferences::adopt(const std::vector<PreferenceEntry>& loaded) {
    for (const auto& [key, value] : loaded) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            values_.setInt(key, *number);
        } else {
            values_.setText(key, std::get<std::string>(value));
        }
    }
}

void FilePreferences::adoptReadable(const std::vector<PreferenceEntry>& loaded,
                                    const std::vector<std::string>& droppedLines) {
    for (const std::string& line : droppedLines) {
        report(line);
    }
    adopt(loaded);
    report(kLogPrefix + "kept the " + std::to_string(loaded.size()) + " readable keys");
}

void FilePreferences::removeLeftoverTemporaries() const {
    if (file_.filename().empty()) {
        return;  // no name to match on; better to leave the folder alone
    }
    const std::string prefix = file_.filename().string() + std::string(kTemporaryMark);
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(file_), error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

std::string FilePreferences::serializeForSave() const {
    const Json object = toJson(values_.entries());
    std::string text;
    try {
        text = object.dump(2);
    } catch (const Json::type_error&) {
        report(kLogPrefix + "some keys or texts for " + file_.string() +
               " are not valid UTF-8; saving them with U+FFFD in place of the bad bytes");
        text = object.dump(2, ' ', false, Json::error_handler_t::replace);
    }
    text += '\n';
    return text;
}

void FilePreferences::save() {
    try {
        writeToDisk(serializeForSave());
    } catch (const std::exception& error) {
        report(kLogPrefix + "could not save " + file_.string() + " (" + error.what() +
               "); the values stay in memory");
    }
}

void FilePreferences::writeToDisk(const std::string& bytes) const {
    const auto reportFailure = [this](const SaveFailure& failure) {
        report(kLogPrefix + "could not save " + file_.string() + " (" + describe(failure) +
               "); the values stay in memory");
    };
    const fs::path folder = folderOf(file_);
    if (const auto failure = createFolder(folder)) {
        return reportFailure(*failure);
    }
    const WrittenFile temporary = writeTemporaryFile(file_, bytes);
    if (temporary.failure) {
        return reportFailure(*temporary.failure);
    }
    if (const auto failure = keepBackup(file_, backup_, temporary.path)) {
        report(kLogPrefix + "could not keep a backup of " + file_.string() + " (" +
               describe(*failure) + "); saving anyway");
    }
    const std::optional<std::string> linkedTo = symbolicLinkTarget(file_);
    if (::rename(temporary.path.c_str(), file_.c_str()) != 0) {
        const int error = errno;
        const SaveFailure failure{"replacing", file_, osErrorMessage(error)};
        ::unlink(temporary.path.c_str());
        return reportFailure(failure);
    }
    if (linkedTo) {
        // Whoever made the link expected saves to go through it; they do not.
        report(kLogPrefix + file_.string() + " was a symbolic link to " + quotedForLog(*linkedTo) +
               "; the save put a regular file in its place and left that target as it was");
    }
    if (const auto failure = flushFolder(folder)) {
        return reportFailure(*failure);
    }
}

void FilePreferences::report(const std::string& line) const {
    if (log_) {
        log_(line);
    }
}

}  // namespace engine
