#pragma once
// Things slow to make and cheap to read back (painted pictures, synthesised
// sounds) kept in files between runs, as desktop games keep their shader
// caches. Each entry is named by a fingerprint of everything that decides
// its bytes, so a changed picture or sound simply misses. An entry is
// written to a temporary file and renamed into place, so a reader never
// sees half of one; it is read back with its length and checksum checked,
// and anything damaged, cut short or not ours is a miss, made again.
//
// The folder is bounded in bytes: past the bound, the entries used longest
// ago (written or read) are removed. Only files named as entries are ever touched, so a
// folder shared with anything else keeps that.
//
// Beside it there may be a folder of entries made with the game when it was
// built (the pictures its first frames show, painted ahead, as desktop games
// ship caches baked ahead): read, never written, trimmed or touched, and
// looked in only when the user's folder has no sound entry. Its entries are
// checked as the folder's are, so one made by another build of the painter
// or of cairo, or damaged, is a miss like any other.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// A 64-bit fingerprint built from the pieces that decide what an entry holds.
class Fingerprint {
public:
    Fingerprint& add(std::uint64_t value);
    Fingerprint& add(std::string_view text);
    Fingerprint& add(double value);
    // Its whole content: types, keys and values (1 and 1.0 differ).
    Fingerprint& add(const nlohmann::json& value);
    std::uint64_t value() const;

private:
    void mix(const void* bytes, std::size_t count);
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

// A checksum of a block of bytes, quick enough to check a tile as it is read.
std::uint64_t checksumOf(std::span<const std::byte> bytes);

// The same checksum of bytes that come in pieces: the pieces' checksum is
// that of the bytes end to end, wherever they are cut.
class Checksum {
public:
    Checksum& add(std::span<const std::byte> bytes);
    std::uint64_t value() const;

private:
    void block(const std::byte* bytes);
    std::uint64_t lanes_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                               0x082EFA98EC4E6C89ull};
    std::byte carried_[32] = {};  // the start of a block the next piece ends
    std::size_t carriedSize_ = 0;
    std::uint64_t size_ = 0;
};

class DiskCache {
public:
    static constexpr std::uint64_t kDefaultByteBound = std::uint64_t(64) << 20;

    explicit DiskCache(std::filesystem::path folder, std::uint64_t byteBound = kDefaultByteBound);

    // Entries made ahead, looked in after the folder; an empty path: none.
    void readAlsoFrom(std::filesystem::path shipped) { shipped_ = std::move(shipped); }

    // Fills `out` with the entry's bytes when there is a sound entry of
    // exactly that length; false otherwise.
    bool read(std::uint64_t key, std::span<std::byte> out) const;
    // The same, the entry's bytes going into `out` and then `rest`.
    bool read(std::uint64_t key, std::span<std::byte> out, std::span<std::byte> rest) const;
    // The entry's bytes, however many; nothing when there is no sound entry.
    std::optional<std::vector<std::byte>> read(std::uint64_t key) const;
    // Keeps the bytes under the key. A folder that cannot be written to
    // costs nothing but the try: the cache only ever saves work.
    void write(std::uint64_t key, std::span<const std::byte> bytes);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileOf(std::uint64_t key) const;
    // The bytes the folder's entries take, as counted since the first write.
    std::uint64_t bytesHeld() const { return held_.value_or(0); }
    // Reads answered by the entries made ahead.
    std::uint64_t shippedHits() const { return shippedHits_; }

private:
    struct Header;
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;
    File open(const std::filesystem::path& file, std::uint64_t key, Header& header) const;
    bool sound(std::FILE* file, std::uint64_t checksum, std::uint64_t expected) const;
    // The entry read from the folder, else from the entries made ahead.
    template <class ReadFrom>
    bool readEither(std::uint64_t key, ReadFrom readFrom) const;
    void countHeld();
    void trim();

    std::filesystem::path folder_;
    std::filesystem::path shipped_;  // empty: none
    std::uint64_t byteBound_;
    mutable std::uint64_t shippedHits_ = 0;
    std::optional<std::uint64_t> held_;  // counted at the first write
    std::uint64_t writes_ = 0;
};

}  // namespace engine
