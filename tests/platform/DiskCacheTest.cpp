// The cache of things kept between runs: what is written reads back byte for
// byte; a damaged, cut short, lengthened or foreign file is a miss, never
// wrong bytes; the folder stays within its bound, oldest first, and files
// not named as entries are left alone.
#include "platform/FilePreferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// XDG_CACHE_HOME wins when absolute; a relative value counts as unset and HOME with .cache takes
// over. If HOME is relative or unset too, the answer is an empty path. The lookup is passed in, so
// the real environment isn't touched.
TEST(DefaultCacheFolder, TheUsersCacheFolderWhenTheEnvironmentSaysAnAbsoluteOne) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"/x/cache", "/home/k", "/x/cache/trainride"},
        {"relative/cache", "/home/k", "/home/k/.cache/trainride"},
        {std::nullopt, "/home/k", "/home/k/.cache/trainride"},
        {std::nullopt, "relative", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const EnvironmentLookup environment = [&c](const char* name) {
            return std::string(name) == "XDG_CACHE_HOME" ? c.xdg : std::string(name) == "HOME" ? c.home : std::nullopt;
        };
        EXPECT_EQ(defaultCacheFolder(environment), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace engine

#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/DiskCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Steps by 7 modulo 256, so neighbouring bytes differ and the pattern repeats every 256 bytes.
// Starts that differ modulo 256 give different bytes at every position: 0 gives 0, 7, 14 and 3
// gives 3, 10, 17.
std::vector<std::byte> bytesCounting(std::size_t count, unsigned start = 0) {
    std::vector<std::byte> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = std::byte((start + i * 7) & 0xFF);
    return bytes;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The folder must already exist, since opening a stream creates none.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

class DiskCacheTest : public testing::Test {
protected:
    DiskCacheTest() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process number and test name keep tests that run side by side apart. The folder is
        // cleared but not made: some tests need to see whether the cache creates it.
        folder = fs::path(testing::TempDir()) / ("disk-cache-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(folder);
    }
    ~DiskCacheTest() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(DiskCacheTest, WhatIsWrittenReadsBackByteForByte) {
    DiskCache cache(folder / "inner");  // the folder is made on the first write
    const std::vector<std::byte> bytes = bytesCounting(10007);
    std::vector<std::byte> out(bytes.size());
    // A miss before anything is written, while the folder doesn't exist yet.
    EXPECT_FALSE(cache.read(42, out));
    cache.write(42, bytes);
    ASSERT_TRUE(cache.read(42, out));
    EXPECT_EQ(out, bytes);
    // Another run's cache on the same folder reads it too, however long it is.
    const DiskCache later(folder / "inner");
    // Without a span to fill, the length comes from the entry itself; the span forms demand an
    // exact match.
    const auto any = later.read(42);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(*any, bytes);
    // Asked for another length, it is no entry for that.
    std::vector<std::byte> shorter(bytes.size() - 1);
    EXPECT_FALSE(later.read(42, shorter));
    EXPECT_FALSE(later.read(43).has_value());
    // Read in two places: the first span's length of it, then the rest.
    std::vector<std::byte> head(10000), tail(7);
    ASSERT_TRUE(later.read(42, head, tail));
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.begin() + 10000));
    std::vector<std::byte> shortTail(6), longTail(8);
    // 10000 + 6 is one byte short of the entry and 10000 + 8 one too many; both must miss rather
    // than fill in part.
    EXPECT_FALSE(later.read(42, head, shortTail));
    EXPECT_FALSE(later.read(42, head, longTail));
    // Writing the key again replaces the entry.
    cache.write(42, bytesCounting(10007, 3));
    ASSERT_TRUE(cache.read(42, out));
    EXPECT_EQ(out, bytesCounting(10007, 3));
    // Nothing is left of the writing but the entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "inner"), fs::directory_iterator()), 1);
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string& entry, const std::string& otherEntry)> apply;
};

// Every way an entry's file can be other than what was written.
std::vector<Damage> entryDamages() {
    // The cases differ in what could catch them. Another key's entry is well formed throughout, so
    // only a check against the key asked for can refuse it. The file of z's keeps the right size,
    // so size alone can't tell, and the changed middle byte leaves the size intact too.
    return {
        {"empty", [](const std::string&, const std::string&) { return std::string(); }},
        {"cut in the header", [](const std::string& e, const std::string&) { return e.substr(0, 12); }},
        {"cut in the bytes", [](const std::string& e, const std::string&) { return e.substr(0, e.size() - 1); }},
        {"a byte more", [](const std::string& e, const std::string&) { return e + "x"; }},
        {"a byte changed",
         [](const std::string& e, const std::string&) {
             std::string d = e;
             d[d.size() / 2] = char(d[d.size() / 2] ^ 0x10);
             return d;
         }},
        {"the length changed",
         [](const std::string& e, const std::string&) {
             std::string d = e;
             // The index relies on the entry's layout: by the case's name, byte 16 belongs to the
             // stored length. If the layout moves, this has to move with it, or the case tests
             // something else.
             d[16] = char(d[16] ^ 1);
             return d;
         }},
        {"another key's entry", [](const std::string&, const std::string& other) { return other; }},
        {"not an entry at all", [](const std::string& e, const std::string&) { return std::string(e.size(), 'z'); }},
    };
}

// Entries 1 and 2 written into the cache's folder, then entry 1 damaged.
void writeDamaged(DiskCache& cache, const Damage& damage, const std::vector<std::byte>& bytes,
                  const std::vector<std::byte>& other) {
    cache.write(1, bytes);
    cache.write(2, other);
    // Both files are read in full before writeText opens the first one and empties it.
    writeText(cache.fileOf(1), damage.apply(fileText(cache.fileOf(1)), fileText(cache.fileOf(2))));
}

TEST_F(DiskCacheTest, ADamagedOrForeignEntryIsAMissAndIsWrittenAgain) {
    // other has the same length but differs from bytes in every position, so handing back the
    // wrong entry can't go unnoticed.
    const std::vector<std::byte> bytes = bytesCounting(4096), other = bytesCounting(4096, 1);
    for (const Damage& damage : entryDamages()) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(folder);
        DiskCache cache(folder);
        writeDamaged(cache, damage, bytes, other);
        std::vector<std::byte> out(bytes.size());
        EXPECT_FALSE(cache.read(1, out));
        EXPECT_FALSE(cache.read(1).has_value());
        cache.write(1, bytes);
        ASSERT_TRUE(cache.read(1, out));
        EXPECT_EQ(out, bytes);
    }
}

TEST_F(DiskCacheTest, EntriesMadeAheadAnswerWhatTheFolderMissesAndAreNeverChanged) {
    const fs::path ahead = folder / "ahead", own = folder / "own";
    const std::vector<std::byte> one = bytesCounting(5000), two = bytesCounting(300, 2);
    {
        DiskCache maker(ahead);
        maker.write(1, one);
        maker.write(2, two);
    }
    // An old time on the files makes any later rewrite or refreshed timestamp show up in the last
    // check of this test.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(100);
    for (const auto& file : fs::directory_iterator(ahead)) fs::last_write_time(file.path(), longAgo);

    DiskCache cache(own, 12000);
    cache.readAlsoFrom(ahead);
    std::vector<std::byte> out(one.size()), head(4000), tail(1000);
    ASSERT_TRUE(cache.read(1, out));
    EXPECT_EQ(out, one);
    ASSERT_TRUE(cache.read(1, head, tail));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), one.begin() + 4000));
    ASSERT_TRUE(cache.read(1).has_value());
    EXPECT_EQ(*cache.read(1), one);
    // One for each of the four reads above, whichever form was used. The miss on key 3 and the
    // read of the folder's own entry below leave the count at 4.
    EXPECT_EQ(cache.shippedHits(), 4u);
    EXPECT_FALSE(cache.read(3).has_value());
    EXPECT_FALSE(fs::exists(own));  // reading them writes nothing of the user's

    // The folder's own entry comes first; a damaged one of its own falls back on the one made ahead.
    cache.write(2, bytesCounting(300, 9));
    EXPECT_EQ(*cache.read(2), bytesCounting(300, 9));
    EXPECT_EQ(cache.shippedHits(), 4u);
    // 40 bytes are too few for an entry of 300, so the folder's own copy is damaged while the one
    // made ahead is whole.
    writeText(cache.fileOf(2), fileText(cache.fileOf(2)).substr(0, 40));
    EXPECT_EQ(*cache.read(2), two);
    EXPECT_EQ(cache.shippedHits(), 5u);

    // The folder trimmed to its bound over and over: what was made ahead stays as it was.
    for (std::uint64_t key = 10; key < 20; ++key) cache.write(key, bytesCounting(3000, unsigned(key)));
    EXPECT_LE(cache.bytesHeld(), 12000u);
    EXPECT_EQ(*cache.read(1), one);
    EXPECT_EQ(std::distance(fs::directory_iterator(ahead), fs::directory_iterator()), 2);
    for (const auto& file : fs::directory_iterator(ahead)) EXPECT_EQ(fs::last_write_time(file.path()), longAgo);
}

TEST_F(DiskCacheTest, ADamagedOrForeignEntryMadeAheadIsAMiss) {
    const fs::path ahead = folder / "ahead";
    const std::vector<std::byte> bytes = bytesCounting(4096), other = bytesCounting(4096, 1);
    for (const Damage& damage : entryDamages()) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(folder);
        DiskCache maker(ahead);
        writeDamaged(maker, damage, bytes, other);
        DiskCache cache(folder / "own");
        cache.readAlsoFrom(ahead);
        std::vector<std::byte> out(bytes.size());
        EXPECT_FALSE(cache.read(1, out));
        EXPECT_FALSE(cache.read(1).has_value());
        // A refused entry must not count as a hit. Key 2, undamaged in the same folder, still
        // reads, so one bad file doesn't spoil its neighbours.
        EXPECT_EQ(cache.shippedHits(), 0u);
        EXPECT_TRUE(cache.read(2).has_value());
    }
}

TEST_F(DiskCacheTest, TheFolderStaysWithinItsBoundOldestFirst) {
    const std::size_t entry = 1000;
    DiskCache cache(folder, 10 * entry);
    // Made by hand because notes.txt goes in before the cache's first write.
    fs::create_directories(folder);
    writeText(folder / "notes.txt", "not the cache's");
    for (std::uint64_t key = 1; key <= 30; ++key) {
        cache.write(key, bytesCounting(entry, unsigned(key)));
        // Entries a clock tick apart, so the oldest is plain.
        fs::last_write_time(cache.fileOf(key), fs::file_time_type::clock::now() - std::chrono::hours(100 - key));
        EXPECT_LE(cache.bytesHeld(), 10 * entry);
    }
    std::uint64_t onDisk = 0;
    for (const auto& file : fs::directory_iterator(folder))
        if (file.path().filename() != "notes.txt") onDisk += file.file_size();
    // bytesHeld has to match the real file sizes, so the bound covers whole files and not just the
    // bytes handed to write.
    EXPECT_EQ(onDisk, cache.bytesHeld());
    EXPECT_TRUE(cache.read(30).has_value());
    EXPECT_FALSE(cache.read(1).has_value());
    EXPECT_EQ(fileText(folder / "notes.txt"), "not the cache's");
    // Nothing larger than the bound is kept at all.
    cache.write(99, bytesCounting(20 * entry));
    EXPECT_FALSE(cache.read(99).has_value());
}

TEST_F(DiskCacheTest, AFolderThatCannotBeWrittenOnlyMisses) {
    // With a file in the parent's place the cache's folder can't be created; write must take that
    // without throwing, and read must miss.
    writeText(folder, "a file where the folder would be");
    DiskCache cache(folder / "cache");
    cache.write(7, bytesCounting(100));
    EXPECT_FALSE(cache.read(7).has_value());
}

TEST(Checksum, EveryByteCountsAtEveryLength) {
    // The lengths sit on and around 8 and 32, where code that works in blocks changes over to
    // leftover bytes.
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 31u, 32u, 33u, 55u, 10007u}) {
        std::vector<std::byte> bytes = bytesCounting(length);
        const std::uint64_t sum = checksumOf(bytes);
        EXPECT_EQ(checksumOf(bytesCounting(length)), sum) << length;
        for (std::size_t at = 0; at < length; at += 3) {
            bytes[at] ^= std::byte{1};
            EXPECT_NE(checksumOf(bytes), sum) << length << " at " << at;
            // A second XOR restores the byte, so each round differs from the original in one place
            // only.
            bytes[at] ^= std::byte{1};
        }
    }
}

// Entries written before the checksum could be taken in pieces still read back.
TEST(Checksum, InPiecesItIsTheChecksumOfTheWholeAsEver) {
    const std::vector<std::byte> bytes = bytesCounting(1000);
    // These values tie the checksum to entries already on disk. A change that altered whole and
    // pieces alike would pass the loop below and fail only here.
    EXPECT_EQ(checksumOf(bytes), 0x209c7d66b4d70cc5ull);
    EXPECT_EQ(checksumOf({}), 0x22a61ba7f80f5303ull);
    const std::span<const std::byte> all(bytes);
    for (std::size_t length : {0u, 5u, 31u, 32u, 33u, 100u, 1000u}) {
        const std::uint64_t whole = checksumOf(all.first(length));
        // Cuts each length into three pieces. Some are empty, as when cut is 0 or second equals
        // cut, and the middle ones of 0, 1, 8 and 40 bytes make the last piece begin at many
        // different offsets.
        for (std::size_t cut = 0; cut <= length; cut += 3)
            for (std::size_t second : {cut, cut + 1, cut + 8, cut + 40}) {
                if (second > length) continue;
                const std::uint64_t pieces = Checksum()
                                                 .add(all.subspan(0, cut))
                                                 .add(all.subspan(cut, second - cut))
                                                 .add(all.subspan(second, length - second))
                                                 .value();
                EXPECT_EQ(pieces, whole) << length << " cut at " << cut << " and " << second;
            }
    }
}

TEST(Fingerprint, EveryPieceAndItsOrderCount) {
    const auto of = [](const nlohmann::json& j) { return Fingerprint().add(j).value(); };
    const nlohmann::json shape = nlohmann::json::parse(R"({"rect": [0, 0, 2, 1], "fill": "#FF0000"})");
    // Key order in the text must not matter; nlohmann's json keeps object keys sorted, so both
    // texts give the same object.
    EXPECT_EQ(of(shape), of(nlohmann::json::parse(R"({"fill": "#FF0000", "rect": [0, 0, 2, 1]})")));
    // Each text changes one thing. 1.0 against 1 is the subtle one: nlohmann's json compares the
    // two as equal, yet their fingerprints must differ.
    for (const char* changed : {R"({"rect": [0, 0, 2, 2], "fill": "#FF0000"})", R"({"rect": [0, 0, 2, 1], "fill": "#FF0001"})",
                                R"({"rect": [0, 0, 2, 1.0], "fill": "#FF0000"})", R"({"rect": [0, 0, 1, 2], "fill": "#FF0000"})",
                                R"({"rect": [0, 0, 2, 1], "outline": "#FF0000"})", R"({"rect": [0, 0, 2, 1]})"})
        EXPECT_NE(of(shape), of(nlohmann::json::parse(changed))) << changed;
    EXPECT_NE(Fingerprint().add(std::uint64_t(1)).add(std::uint64_t(2)).value(),
              Fingerprint().add(std::uint64_t(2)).add(std::uint64_t(1)).value());
    // Both sides add the characters a, b, c in the same order, so where one piece ends and the
    // next begins has to count too.
    EXPECT_NE(Fingerprint().add(std::string_view("ab")).add(std::string_view("c")).value(),
              Fingerprint().add(std::string_view("a")).add(std::string_view("bc")).value());
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
