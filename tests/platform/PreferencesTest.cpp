// The preferences stores: the shared read/write contract, and the file store's
// promises about disk: whole files after a crash, damaged files kept and
// logged, failed saves that never throw into the game.
#include "PreferencesSaveLoop.h"

#include "platform/FilePreferences.h"
#include "platform/MemoryPreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kNow = 1704164645;  // 2024-01-02 03:04:05 UTC
// kNow written in UTC, as it appears in the names of files set aside. It has to change together
// with kNow.
constexpr std::string_view kNowStamp = "20240102T030405Z";

// Entries in a form gtest can compare and print.
using Entries = std::vector<std::pair<std::string, PreferenceValue>>;

// Copies keys and values out, keeping the order entries() gave, so comparing the result checks the
// sorting too.
Entries entriesOf(const Preferences& prefs) {
    Entries flat;
    for (const PreferenceEntry& entry : prefs.entries()) {
        flat.emplace_back(entry.key, entry.value);
    }
    return flat;
}

// Picks the setter by the kind each value holds, so the number 0 and the text "0" stay different
// entries.
void store(Preferences& prefs, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            prefs.setInt(key, *number);
        } else {
            prefs.setText(key, std::get<std::string>(value));
        }
    }
}

// Sorted by key, as entries() must return them; covers the extremes of both kinds.
const Entries& sampleEntries() {
    // The order is by bytes: the empty key, then ASCII, then おなまえ (first byte E3) before 駅 (first
    // byte E9). A key added out of place would fail the tests that compare this list with
    // entries().
    static const Entries sample = {
        {"", std::string("the empty key")},
        {"coins", kIntMax},
        {"debt", kIntMin},
        {"empty", std::string()},
        {"quotes", std::string("line\nbreak \"quoted\" back\\slash\ttab")},
        {"zero", 0},
        {"おなまえ", std::string("ゆきちゃん🚃")},
        {"駅", -1},
    };
    return sample;
}

// += appends to the name itself, so prefs.json and .bak give prefs.json.bak; the / operator would
// give a file inside a folder called prefs.json.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Binary mode and a std::string written by its length put down exactly these bytes, embedded NULs
// included, replacing what was there.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << file;
}

// A missing file reads as an empty string, the same as an empty file, so tests for which the
// difference matters check fs::exists too.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// Looks at the folder's direct entries alone, in no particular order.
std::vector<std::string> namesStartingWith(const fs::path& folder, std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// A fresh folder under the gtest temp dir, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string name = (fs::path(testing::TempDir()) / "prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable buffer, and the final name is known after the call.
        if (::mkdtemp(name.data()) == nullptr) {
            ADD_FAILURE() << "could not create a temp folder from " << name;
        }
        path_ = name;
    }
    ~TempFolder() {
        // The overload with an error code does not report failures by throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the first object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class FixedClock final : public DeviceClock {
public:
    std::int64_t nowUtcSeconds() const override { return kNow; }
    // Nine hours ahead of UTC, so a stamp made from local time would read 20240102T120405 and miss
    // kNowStamp.
    std::int32_t utcOffsetSecondsAt(std::int64_t) const override { return 9 * 3600; }
};

// Given to a store in tests where silence is part of the contract: a line logged at any moment
// fails the test then running.
LogSink failOnAnyLine() {
    return [](std::string_view line) { ADD_FAILURE() << "unexpected log line: " << line; };
}

// ---- The contract both stores share ----------------------------------------

template <class Store>
Store makeStore(const TempFolder& folder);

template <>
MemoryPreferences makeStore<MemoryPreferences>(const TempFolder&) {
    return {};
}

// The file does not exist yet, and the sink also checks that a first start without one logs
// nothing.
template <>
FilePreferences makeStore<FilePreferences>(const TempFolder& folder) {
    return FilePreferences(folder.path() / "prefs.json", failOnAnyLine());
}

template <class Store>
class PreferencesContractTest : public testing::Test {
protected:
    // Must stay above prefs_: members are built in order of declaration and makeStore needs the
    // folder. It is also destroyed last, after the store.
    TempFolder folder_;
    Store prefs_ = makeStore<Store>(folder_);
};

using Stores = testing::Types<MemoryPreferences, FilePreferences>;
// Runs each test below once per store, so a behaviour added to one store alone shows up as a
// failure here.
TYPED_TEST_SUITE(PreferencesContractTest, Stores);

TYPED_TEST(PreferencesContractTest, KeysNeverWrittenReadAsTheCallersDefault) {
    EXPECT_EQ(this->prefs_.getInt("coins", 7), 7);
    EXPECT_EQ(this->prefs_.getText("name"), "");
    EXPECT_EQ(this->prefs_.getText("name", "ゆき"), "ゆき");
    EXPECT_THAT(this->prefs_.entries(), IsEmpty());
}

TYPED_TEST(PreferencesContractTest, WrittenValuesReadBackAndListSortedByKey) {
    // Written in reverse, so that a store listing its keys in the order of writing would fail the
    // last check.
    Entries unsorted(sampleEntries().rbegin(), sampleEntries().rend());
    store(this->prefs_, unsorted);

    for (const auto& [key, value] : sampleEntries()) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            // 12345 is none of the sample values, so a key that was lost shows up instead of
            // matching by luck.
            EXPECT_EQ(this->prefs_.getInt(key, 12345), *number) << key;
        } else {
            EXPECT_EQ(this->prefs_.getText(key, "default"), std::get<std::string>(value)) << key;
        }
    }
    EXPECT_EQ(entriesOf(this->prefs_), sampleEntries());
}

// A value is not converted between kinds here: the number 3 does not become the text "3". A text
// that spells a whole number is a case of its own, tested with the file store below.
TYPED_TEST(PreferencesContractTest, ReadingTheOtherKindGivesTheDefault) {
    this->prefs_.setInt("coins", 3);
    this->prefs_.setText("name", "ゆき");

    EXPECT_EQ(this->prefs_.getText("coins", "none"), "none");
    EXPECT_EQ(this->prefs_.getInt("name", -5), -5);
}

TYPED_TEST(PreferencesContractTest, RewritingAKeyReplacesItsValueAndKind) {
    this->prefs_.setInt("level", 1);
    this->prefs_.setText("level", "two");
    // The old number must be gone once a text takes the key, otherwise a key could hold both kinds
    // and entries() would list it twice.
    EXPECT_EQ(this->prefs_.getInt("level", 0), 0);
    EXPECT_EQ(this->prefs_.getText("level"), "two");

    this->prefs_.setInt("level", 3);
    EXPECT_EQ(entriesOf(this->prefs_), (Entries{{"level", 3}}));
}

TEST(MemoryPreferencesTest, SaveOnlyCountsAndKeepsTheValues) {
    MemoryPreferences prefs;
    prefs.setInt("coins", 4);
    EXPECT_EQ(prefs.saveCount(), 0);

    prefs.save();
    prefs.save();

    EXPECT_EQ(prefs.saveCount(), 2);
    EXPECT_EQ(prefs.getInt("coins", 0), 4);
}

// ---- The file store on disk --------------------------------------------------

class FilePreferencesTest : public testing::Test {
protected:
    // Each call builds a new store that loads file_ from disk, so calling it again shows what a
    // restarted game would see. All of them log into log_, and the sink points at this fixture, so
    // a store must not outlive the test.
    FilePreferences open() {
        return FilePreferences(file_, [this](std::string_view line) { log_.emplace_back(line); },
                               clock_);
    }
    fs::path beside(std::string_view suffix) const { return withSuffix(file_, suffix); }
    // What a save writes before it replaces the file carries this prefix; a finished or failed
    // save, and a load, should leave none.
    std::vector<std::string> temporaries() const {
        return namesStartingWith(folder_.path(), "prefs.json.tmp-");
    }

    TempFolder folder_;
    // Built from folder_, so it has to be declared after it. Some tests point it elsewhere, which
    // must happen before open().
    fs::path file_ = folder_.path() / "prefs.json";
    FixedClock clock_;
    std::vector<std::string> log_;
};

TEST_F(FilePreferencesTest, SavedValuesReadBackAfterReopening) {
    {
        // The inner scope ends this store before the file is opened again, so the values can come
        // from the disk alone.
        FilePreferences prefs = open();
        store(prefs, sampleEntries());
        prefs.save();
    }
    const FilePreferences reopened = open();

    EXPECT_EQ(entriesOf(reopened), sampleEntries());
    EXPECT_THAT(log_, IsEmpty()) << joined(log_);
    EXPECT_THAT(temporaries(), IsEmpty());
}

TEST_F(FilePreferencesTest, WritesReachTheFileOnlyOnSave) {
    FilePreferences prefs = open();
    prefs.setInt("coins", 5);
    // A second store opened while the first is still alive reads the disk, where nothing has been
    // written yet.
    EXPECT_EQ(open().getInt("coins", 0), 0);

    prefs.save();
    EXPECT_EQ(open().getInt("coins", 0), 5);
}

TEST_F(FilePreferencesTest, FileIsOneObjectOfNumbersAndTexts) {
    FilePreferences prefs = open();
    prefs.setInt("coins", -3);
    prefs.setText("名前", "ゆき");
    prefs.save();

    // Parsed with the JSON library rather than read through the store, so a format that only the
    // store understands would fail.
    const auto parsed = nlohmann::json::parse(readBytes(file_));
    EXPECT_EQ(parsed, (nlohmann::json{{"coins", -3}, {"名前", "ゆき"}}));
}

TEST_F(FilePreferencesTest, SaveCreatesMissingFolders) {
    file_ = folder_.path() / "data" / "trainride" / "prefs.json";
    FilePreferences prefs = open();
    prefs.setInt("coins", 1);
    prefs.save();

    EXPECT_EQ(open().getInt("coins", 0), 1);
    EXPECT_THAT(log_, IsEmpty()) << joined(log_);
}

TEST_F(FilePreferencesTest, SaveKeepsThePreviousFileAsBackup) {
    FilePreferences prefs = open();
    prefs.setInt("coins", 1);
    prefs.save();
    EXPECT_FALSE(fs::exists(beside(".bak"))) << "the first save has nothing to back up";
    // The backup must be this file byte for byte, not a second writing of the same values.
    const std::string firstSave = readBytes(file_);

    prefs.setInt("coins", 2);
    prefs.save();

    EXPECT_EQ(readBytes(beside(".bak")), firstSave);
    EXPECT_EQ(open().getInt("coins", 0), 2);
}

TEST_F(FilePreferencesTest, MissingFileReadsAsDefaultsWithoutALogLine) {
    const FilePreferences prefs = open();

    EXPECT_THAT(prefs.entries(), IsEmpty());
    EXPECT_THAT(log_, IsEmpty()) << joined(log_);
}

TEST_F(FilePreferencesTest, TemporariesLeftByACrashAreClearedOnLoad) {
    {
        FilePreferences prefs = open();
        prefs.setInt("coins", 8);
        prefs.save();
    }
    // A save cut off in the middle; the values in it must not be taken over, so coins stays 8
    // below.
    writeBytes(beside(".tmp-Ab12Cd"), "{\"coins\": 1, \"na");
    // This name begins with prefs.json.tmp- as well, so temporaries() counts it and the load has
    // to clear it too.
    writeBytes(beside(".tmp-Ab12Cd.bak"), "");
    // Same ending but another file's name: clearing goes by the whole prefix, so temporaries of
    // other programs in a shared folder stay.
    const fs::path unrelated = folder_.path() / "other.json.tmp-Ab12Cd";
    writeBytes(unrelated, "{}");

    const FilePreferences reopened = open();

    EXPECT_EQ(reopened.getInt("coins", 0), 8);
    EXPECT_THAT(log_, IsEmpty()) << joined(log_);
    EXPECT_THAT(temporaries(), IsEmpty());
    EXPECT_TRUE(fs::exists(unrelated));
}

// Permissions do not stop root, and tests may run as root; a regular file
// where the folder should be stops everyone.
TEST_F(FilePreferencesTest, SaveFailureIsLoggedAndKeepsTheValues) {
    const fs::path notAFolder = folder_.path() / "blocker";
    writeBytes(notAFolder, "a file, not a folder");
    file_ = notAFolder / "prefs.json";
    FilePreferences prefs = open();
    // Opening such a path may already log a line; clearing leaves the one line that save() writes.
    log_.clear();
    prefs.setInt("coins", 6);

    EXPECT_NO_THROW(prefs.save());

    ASSERT_EQ(log_.size(), 1u) << joined(log_);
    // The system's own words for the error a path through a regular file gives, so the log tells
    // the reader why and not merely that it failed.
    EXPECT_THAT(log_[0], AllOf(HasSubstr(file_.string()), HasSubstr("Not a directory")));
    EXPECT_EQ(prefs.getInt("coins", 0), 6);
    EXPECT_EQ(readBytes(notAFolder), "a file, not a folder");
}

TEST_F(FilePreferencesTest, FailedReplaceLeavesNoTemporaryBehind) {
    FilePreferences prefs = open();
    // Made after open(), so the load has found nothing and the trouble begins when the save tries
    // to put its finished file in place. A file cannot be renamed over a folder.
    fs::create_directory(file_);
    writeBytes(file_ / "inside", "keeps the folder from being empty");
    prefs.setInt("coins", 6);

    EXPECT_NO_THROW(prefs.save());

    EXPECT_THAT(joined(log_), AllOf(HasSubstr("could not save " + file_.string()),
                                    HasSubstr("Is a directory")));
    EXPECT_THAT(temporaries(), IsEmpty());
    EXPECT_EQ(prefs.getInt("coins", 0), 6);
}

TEST_F(FilePreferencesTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    FilePreferences prefs = open();
    prefs.setInt("coins", 9);
    // The byte FF cannot occur in UTF-8. It comes back as U+FFFD, the bytes EF BF BD, while the
    // letters before it and the other keys stay intact.
    prefs.setText("name", "ab\xff");

    EXPECT_NO_THROW(prefs.save());

    ASSERT_EQ(log_.size(), 1u) << joined(log_);
    EXPECT_THAT(log_[0], HasSubstr("UTF-8"));
    const FilePreferences reopened = open();
    EXPECT_EQ(reopened.getInt("coins", 0), 9);
    EXPECT_EQ(reopened.getText("name"), "ab\xEF\xBF\xBD");
}

// ---- Damaged files -------------------------------------------------------------

struct DamagedCase {
    const char* name;
    // A std::string rather than a C string, since one of the cases has a NUL inside its bytes.
    std::string bytes;
};

std::string repeated(std::string_view piece, int times) {
    std::string all;
    for (int copy = 0; copy < times; ++copy) {
        all += piece;
    }
    return all;
}

// Texts the store must refuse as a whole: some are not JSON, others are sound JSON without an
// object at the top. The length 13 counts the 12 characters of the object and the NUL after it,
// which would otherwise be lost. The 200000 nested lists would exhaust the stack of a reader that
// calls itself for each level.
std::vector<DamagedCase> damagedCases() {
    return {
        {"Empty", ""},
        {"OnlyWhitespace", " \n\t"},
        {"CutOffMidSave", "{\n  \"coins\": 12,\n  \"name\": \"ゆ"},
        {"TrailingGarbage", "{\"coins\": 1} x"},
        {"TwoObjects", "{}{}"},
        {"TrailingComma", "{\"coins\": 1,}"},
        {"Comment", "// note\n{}"},
        {"NulAfterTheObject", std::string("{\"coins\": 1}\0", 13)},
        {"BinaryJunk", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"},
        {"TopLevelList", "[1, 2]"},
        {"TopLevelNumber", "42"},
        {"TopLevelText", "\"coins\""},
        {"TopLevelNull", "null"},
        {"HugeNumber", "{\"coins\": " + std::string(400, '9') + "}"},
        {"DeepListNesting", std::string(200000, '[') + std::string(200000, ']')},
        {"InvalidUtf8InText", "{\"name\": \"ab\xff\xfe\"}"},
        {"InvalidUtf8InKey", "{\"\xc3\x28\": 1}"},
        {"LoneSurrogateEscape", "{\"name\": \"\\ud800\"}"},
    };
}

// Each text is combined with a good backup and with none, so the 18 texts make 36 tests.
class DamagedFileTest : public FilePreferencesTest,
                        public testing::WithParamInterface<std::tuple<DamagedCase, bool>> {};

TEST_P(DamagedFileTest, IsMovedAsideLoggedAndReplacedByBackupOrDefaults) {
    const auto& [damaged, withGoodBackup] = GetParam();
    if (withGoodBackup) {
        // Both files must be in place before open(), because the damage is dealt with while the
        // store is being built.
        writeBytes(beside(".bak"), "{\"coins\": 5, \"名前\": \"ゆき\"}");
    }
    writeBytes(file_, damaged.bytes);

    const FilePreferences prefs = open();

    const fs::path aside = beside(".damaged-" + std::string(kNowStamp));
    // Moved and not copied: the old name is free again, and the bytes are found unchanged under
    // the new one.
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(readBytes(aside), damaged.bytes);
    ASSERT_EQ(log_.size(), 2u) << joined(log_);
    // One line per event, even when the damaged text has line breaks of its own.
    EXPECT_THAT(log_[0], AllOf(HasSubstr(file_.string() + " is damaged"),
                               HasSubstr(aside.string()), Not(HasSubstr("\n"))));
    if (withGoodBackup) {
        EXPECT_THAT(log_[1], HasSubstr("loaded the backup " + beside(".bak").string()));
        EXPECT_EQ(entriesOf(prefs), (Entries{{"coins", 5}, {"名前", std::string("ゆき")}}));
    } else {
        EXPECT_THAT(log_[1], HasSubstr("starting from defaults"));
        EXPECT_THAT(prefs.entries(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFileTest, testing::Combine(testing::ValuesIn(damagedCases()), testing::Bool()),
    [](const testing::TestParamInfo<DamagedFileTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "WithGoodBackup" : "WithoutBackup");
    });

// A file that is valid JSON but holds some values the store cannot keep
// loses only those keys: the file is still set aside whole, each dropped key
// is logged with why, and the readable keys are written back at once.
struct BadValueCase {
    const char* name;
    // JSON text pasted unquoted into the file, so it can be of any kind; `why` is the part of the
    // log line that must explain the refusal.
    std::string value;
    const char* why;
};

class BadValueTest : public FilePreferencesTest, public testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, DropsOnlyThatKeyAndKeepsTheRest) {
    const BadValueCase& bad = GetParam();
    // The backup has a usable SaveHeart of 3. It must not be mixed in: a file that is readable in
    // part is used alone, so the key is missing from the result.
    writeBytes(beside(".bak"), "{\"kidou\": 1, \"SaveHeart\": 3}");
    // The bad value stands between two good ones, so the reader has to find its end and carry on
    // behind it.
    const std::string bytes = "{\"kidou\": 2, \"SaveHeart\": " + bad.value + ", \"today_save\": \"123\"}";
    writeBytes(file_, bytes);

    const FilePreferences prefs = open();

    // "123" stays a text, because loading keeps the kind the file gives.
    const Entries kept{{"kidou", 2}, {"today_save", std::string("123")}};
    EXPECT_EQ(entriesOf(prefs), kept);
    const fs::path aside = beside(".damaged-" + std::string(kNowStamp));
    EXPECT_EQ(readBytes(aside), bytes);
    ASSERT_EQ(log_.size(), 3u) << joined(log_);
    EXPECT_THAT(log_[0], AllOf(HasSubstr(file_.string() + " is damaged"), HasSubstr(aside.string())));
    EXPECT_THAT(log_[1], AllOf(HasSubstr("dropped the key \"SaveHeart\""), HasSubstr(bad.why)));
    EXPECT_THAT(log_[2], HasSubstr("kept the 2 readable keys"));
    // Emptied so that the second opening can be checked for silence: it finds a file already
    // rewritten without the bad key.
    log_.clear();
    EXPECT_EQ(entriesOf(open()), kept) << "written back before the game saves anything";
    EXPECT_THAT(log_, IsEmpty());
}

// 2147483648 and -2147483649 lie one step outside the range of 32 bits. 1e3 is a whole number in
// value and is refused for how it is written. The object holds a "kidou" of its own, whose 9 must
// not replace the outer 2.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    testing::Values(BadValueCase{"Fraction", "42.5", "a number with a fraction"},
                    BadValueCase{"Exponent", "1e3", "an exponent"},
                    BadValueCase{"JustAboveInt32", "2147483648", "beyond 32 bits"},
                    BadValueCase{"JustBelowInt32", "-2147483649", "beyond 32 bits"},
                    BadValueCase{"Boolean", "true", "true or false"},
                    BadValueCase{"NullValue", "null", "null"},
                    BadValueCase{"ListValue", "[1, [2, {\"a\": 3}]]", "a list"},
                    BadValueCase{"ObjectValue", "{\"n\": 1, \"kidou\": 9}", "an object"},
                    BadValueCase{"DeepNesting", repeated("{\"a\":", 200000) + "1" + std::string(200000, '}'),
                                 "an object"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

TEST_F(FilePreferencesTest, DroppedKeyNamesCannotBreakTheLogLine) {
    // The file holds the escapes, so the decoded key contains a real line break and U+202E, which
    // reverses the direction of the text after it. The log has to show both as escapes again.
    writeBytes(file_, "{\"a\\nb\\u202e\": true}");
    open();
    // One line for the damage, one for the dropped key and one for what was kept, here no keys at
    // all.
    ASSERT_EQ(log_.size(), 3u) << joined(log_);
    EXPECT_THAT(log_[1], AllOf(HasSubstr("\"a\\nb\\u202e\""), Not(HasSubstr("\n"))));
}

TEST_F(FilePreferencesTest, AWholeNumberWrittenAsTextIsReadAsThatNumberAndLoggedOnce) {
    writeBytes(file_, "{\"SaveHeart\": \"42\", \"coins\": \"12a\", \"name\": \"-7\"}");
    const FilePreferences prefs = open();
    EXPECT_EQ(prefs.getInt("SaveHeart", 0), 42);
    // Asked a second time on purpose: the answer is the same, and the single log line expected
    // below shows that the note is not repeated.
    EXPECT_EQ(prefs.getInt("SaveHeart", 0), 42);
    // "12a" is a number only in part, so the caller's default is given and nothing is logged about
    // it.
    EXPECT_EQ(prefs.getInt("coins", 5), 5);
    EXPECT_EQ(prefs.getText("name"), "-7") << "still a text to whoever reads it as one";
    ASSERT_EQ(log_.size(), 1u) << joined(log_);
    EXPECT_THAT(log_[0], AllOf(HasSubstr("\"SaveHeart\" holds the text \"42\""), HasSubstr("read it as 42")));
}

TEST_F(FilePreferencesTest, ASaveThatReplacesASymbolicLinkSaysSo) {
    const fs::path target = folder_.path() / "elsewhere.json";
    writeBytes(target, "{\"coins\": 1}");
    fs::create_symlink(target, file_);
    FilePreferences prefs = open();
    // Loading follows the link; it is the save that puts a regular file in its place.
    EXPECT_EQ(prefs.getInt("coins", 0), 1);
    prefs.setInt("coins", 2);
    prefs.save();

    EXPECT_FALSE(fs::is_symlink(file_));
    // The file the link pointed to keeps its old contents, so whoever edits it from now on no
    // longer changes the game's settings. That is what the log line is for.
    EXPECT_EQ(readBytes(target), "{\"coins\": 1}");
    ASSERT_EQ(log_.size(), 1u) << joined(log_);
    EXPECT_THAT(log_[0], AllOf(HasSubstr(file_.string() + " was a symbolic link to \"" + target.string() + "\""),
                               HasSubstr("regular file")));
    // The path is a regular file by now, so the next save has nothing to report.
    log_.clear();
    prefs.save();
    EXPECT_THAT(log_, IsEmpty());
}

TEST_F(FilePreferencesTest, DamagedFileWithDamagedBackupStartsFromDefaults) {
    writeBytes(beside(".bak"), "{\"coins\": ");
    // An empty list is sound JSON but not an object, so it counts as damaged; the backup is cut
    // off after its key, which leaves neither file to load.
    writeBytes(file_, "[]");

    const FilePreferences prefs = open();

    EXPECT_THAT(prefs.entries(), IsEmpty());
    ASSERT_EQ(log_.size(), 2u) << joined(log_);
    EXPECT_THAT(log_[1], AllOf(HasSubstr("backup " + beside(".bak").string() + " is unusable"),
                               HasSubstr("starting from defaults")));
}

TEST_F(FilePreferencesTest, EarlierDamagedFilesAreNeverOverwritten) {
    const std::string first = beside(".damaged-" + std::string(kNowStamp)).string();
    writeBytes(first, "older damage");
    // With the plain name and -2 both taken, the search has to go on to -3 instead of stopping at
    // the first numbered name.
    writeBytes(first + "-2", "old damage");
    writeBytes(file_, "new damage");

    open();

    EXPECT_EQ(readBytes(first), "older damage");
    EXPECT_EQ(readBytes(first + "-2"), "old damage");
    EXPECT_EQ(readBytes(first + "-3"), "new damage");
    EXPECT_THAT(log_.at(0), HasSubstr(first + "-3"));
}

TEST_F(FilePreferencesTest, FolderInPlaceOfTheFileIsMovedAsideAndSavingWorksAgain) {
    // A folder is set aside whole, contents included, which frees the name so that the save below
    // can create the file.
    fs::create_directory(file_);
    writeBytes(file_ / "inside", "kept");

    FilePreferences prefs = open();
    prefs.setInt("coins", 2);
    prefs.save();

    const fs::path aside = beside(".damaged-" + std::string(kNowStamp));
    EXPECT_EQ(readBytes(aside / "inside"), "kept");
    EXPECT_THAT(log_.at(0), AllOf(HasSubstr("not a regular file"), HasSubstr(aside.string())));
    EXPECT_EQ(open().getInt("coins", 0), 2);
}

TEST_F(FilePreferencesTest, UnreadableFileIsLoggedKeptAndTheBackupUsed) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their permissions";
    }
    writeBytes(beside(".bak"), "{\"coins\": 5}");
    writeBytes(file_, "{\"coins\": 6}");
    // Taking away the permissions makes the read fail although the contents are sound. The file
    // therefore stays where it is, unlike a damaged one, and the backup is used for this run.
    fs::permissions(file_, fs::perms::none);

    const FilePreferences prefs = open();

    EXPECT_EQ(prefs.getInt("coins", 0), 5);
    EXPECT_THAT(log_.at(0), AllOf(HasSubstr(file_.string()), HasSubstr("Permission denied")));
    EXPECT_TRUE(fs::exists(file_));
}

// ---- Killing a save midway -------------------------------------------------------

// The save-loop helper as a child process; killed and reaped at the latest when
// this goes out of scope, so a failed assertion leaves no process behind.
class SaveLoopProcess {
public:
    SaveLoopProcess(const fs::path& program, const fs::path& file) {
        int pipeEnds[2];
        // Close-on-exec keeps the helper from inheriting either end. Its copy on standard output,
        // made by dup2, does not carry the flag and stays open. If the pipe fails, pid_ remains -1
        // and waitUntilSaving() says no.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            return;
        }
        // The strings are made before the fork, since execv wants writable char pointers and the
        // child should do no more than replace itself. _exit(127) ends a child whose exec failed
        // without running the test program's exit handlers.
        std::string programText = program.string();
        std::string fileText = file.string();
        char* const argv[] = {programText.data(), fileText.data(), nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        // The parent has closed its writing end by now, so a helper that dies early shows up as
        // end of file and not as a long wait.
        readyPipe_ = pipeEnds[0];
    }
    ~SaveLoopProcess() {
        // Harmless after an explicit kill(), which has already reset pid_.
        kill();
        if (readyPipe_ >= 0) {
            ::close(readyPipe_);
        }
    }
    // Two copies would both signal and reap the same process and close the same pipe.
    SaveLoopProcess(const SaveLoopProcess&) = delete;
    SaveLoopProcess& operator=(const SaveLoopProcess&) = delete;

    // True once the helper has loaded the file and is about to start saving.
    bool waitUntilSaving() {
        pollfd ready{readyPipe_, POLLIN, 0};
        char byte = 0;
        // Checked from left to right: a child exists, something arrives within ten seconds, and it
        // is a byte. End of file also ends the poll, but then read returns 0 and the answer is
        // false.
        return pid_ > 0 && ::poll(&ready, 1, 10000) == 1 && ::read(readyPipe_, &byte, 1) == 1;
    }

    void kill() {
        // SIGKILL cannot be caught, so the helper gets no chance to tidy up. Waiting for it means
        // that nothing writes to the file once this returns. Setting pid_ to -1 makes a second
        // call do nothing, instead of signalling a number the system may have given to another
        // process.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int readyPipe_ = -1;
};

// Gives every key the same round, the rule expectOneWholeRound() checks; a key added here has to
// be checked there as well.
void storeRound(Preferences& prefs, std::int32_t round) {
    for (const std::string_view key : save_loop::kRoundKeys) {
        prefs.setInt(key, round);
    }
    prefs.setText(save_loop::kNoteKey, save_loop::noteFor(round));
}

// Loads `file` the way the game would and checks that every key came from one
// and the same save. Returns that save's round.
std::int32_t expectOneWholeRound(const fs::path& file) {
    std::vector<std::string> log;
    const FilePreferences prefs(file, [&log](std::string_view line) { log.emplace_back(line); });
    EXPECT_THAT(log, IsEmpty()) << joined(log);
    // -1 stands for a missing key, as rounds start at 0. If all the number keys were missing they
    // would agree on -1, but the empty note would then differ from noteFor(-1) and fail.
    const std::int32_t round = prefs.getInt(save_loop::kRoundKeys[0], -1);
    for (const std::string_view key : save_loop::kRoundKeys) {
        EXPECT_EQ(prefs.getInt(key, -1), round) << file << " mixes saves at " << key;
    }
    // Compared inside EXPECT_TRUE so that a failure does not print two notes of 1200 lines each.
    EXPECT_TRUE(prefs.getText(save_loop::kNoteKey) == save_loop::noteFor(round))
        << file << " has a note from another save than round " << round;
    return round;
}

TEST_F(FilePreferencesTest, KillingTheGameMidSaveLeavesAWholeFile) {
    const fs::path helper = fs::path(TRAINRIDE_HELPER_DIR) / "prefs_save_loop";
    ASSERT_TRUE(fs::exists(helper)) << helper;
    {
        // Round 0 is saved before the first helper starts, so there is a whole file to find even
        // when a kill comes before the helper's first save.
        FilePreferences prefs = open();
        storeRound(prefs, 0);
        prefs.save();
    }
    std::mt19937 random(20240102);  // fixed, so a failing run replays
    // Up to 40 milliseconds, so the kills fall at different points of a save and between saves.
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 40000);
    std::int32_t lastRound = 0;

    for (int attempt = 0; attempt < 50; ++attempt) {
        SaveLoopProcess saver(helper, file_);
        // Without this wait the delay could run out while the helper is still starting, and the
        // kill would test nothing.
        ASSERT_TRUE(saver.waitUntilSaving()) << "the helper did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicroseconds(random)));
        saver.kill();

        ASSERT_TRUE(fs::exists(file_)) << "attempt " << attempt;
        const std::int32_t round = expectOneWholeRound(file_);
        // The round may stand still when no save finished, but going back would mean that an older
        // file had replaced a newer one.
        EXPECT_GE(round, lastRound) << "attempt " << attempt;
        lastRound = round;
        // Has to follow expectOneWholeRound(): the killed helper may well leave a temporary, and
        // it is the load in there that clears it.
        EXPECT_THAT(temporaries(), IsEmpty()) << "attempt " << attempt;
        if (fs::exists(beside(".bak"))) {
            // The backup is held to the same rule, since it is what the game falls back on when
            // the main file is damaged.
            expectOneWholeRound(beside(".bak"));
        }
        if (HasFailure()) {
            // Later attempts would start from a file already known to be wrong and bury the first
            // failure under others.
            break;
        }
    }
    EXPECT_GT(lastRound, 0) << "no save finished, so no kill can have landed inside one";
}

// ---- Where the file lives ------------------------------------------------------------

struct PathCase {
    const char* name;
    // Stands in for the environment, so the result does not depend on the machine running the
    // tests.
    std::map<std::string, std::string> variables;
    const char* appName;
    const char* expected;
};

class DefaultPreferencesPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPreferencesPathTest, FollowsTheDataHomeConvention) {
    const PathCase& example = GetParam();
    const EnvironmentLookup environment = [&example](const char* name) -> std::optional<std::string> {
        const auto found = example.variables.find(name);
        // A variable that is not set gives nullopt and one set to nothing gives an empty string.
        // The function has to treat both as absent, and the cases contain each.
        return found != example.variables.end() ? std::optional(found->second) : std::nullopt;
    };
    EXPECT_EQ(defaultPreferencesPath(environment, example.appName), fs::path(example.expected));
}

// A relative XDG_DATA_HOME is passed over in favour of HOME, just like an empty one. When HOME is
// relative too, or nothing is set, the path starts from the current folder: trainride/prefs.json.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultPreferencesPathTest,
    testing::Values(
        PathCase{"XdgDataHomeWins", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/yuki"}}, "trainride",
                 "/data/trainride/prefs.json"},
        PathCase{"NoXdgDataHome", {{"HOME", "/home/yuki"}}, "trainride",
                 "/home/yuki/.local/share/trainride/prefs.json"},
        PathCase{"EmptyXdgDataHome", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/yuki"}}, "trainride",
                 "/home/yuki/.local/share/trainride/prefs.json"},
        PathCase{"RelativeXdgDataHome", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/yuki"}},
                 "trainride", "/home/yuki/.local/share/trainride/prefs.json"},
        PathCase{"OtherApp", {{"XDG_DATA_HOME", "/data"}}, "otherride", "/data/otherride/prefs.json"},
        PathCase{"NothingUsable", {}, "trainride", "trainride/prefs.json"},
        PathCase{"RelativeHome", {{"HOME", "yuki"}}, "trainride", "trainride/prefs.json"}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
