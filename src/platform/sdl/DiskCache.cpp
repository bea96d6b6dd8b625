/*
 * Keeps blocks of bytes in files named by 64-bit keys and hands back only those whose header,
 * length and checksum agree. A Fingerprint folds mixed values into such a key, and a Checksum
 * guards the bytes. A read tries the folder's own file and then the shipped one; a hit in the
 * folder renews the file's time, which trim() later sorts by. A write fills a part file, renames
 * it over the target and updates held_, the running total that the first write sets by scanning
 * the folder. Passing the byte bound starts a trim.
 */
#include "platform/sdl/DiskCache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The first bytes of every entry; a new layout of the file takes a new one.
constexpr std::array<char, 8> kMagic{'T', 'R', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr std::string_view kEntrySuffix = ".entry";
constexpr std::size_t kKeyDigits = 16;
// Past the bound, entries go until this share of it is left, so the
// folder is not trimmed again on every write that follows.
constexpr double kTrimTo = 0.75;

// Each step can be undone, so two different inputs cannot end as the same output; the shifts bring
// the well-mixed high bits down into the low ones.
std::uint64_t finish(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

// Fills the text from its last digit backwards, four bits at a time, so 0x1F becomes
// "000000000000001f". The fixed width is what isEntryName() counts on.
std::string hexOf(std::uint64_t key) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(kKeyDigits, '0');
    for (std::size_t i = 0; i < kKeyDigits; ++i) text[kKeyDigits - 1 - i] = kDigits[(key >> (4 * i)) & 0xF];
    return text;
}

std::string entryName(std::uint64_t key) { return hexOf(key) + std::string(kEntrySuffix); }

// Sixteen digits and six characters of suffix make 22 in all. The length is checked first, so the
// scan over the digits cannot run past the end. Capitals are refused because hexOf() writes none.
bool isEntryName(const std::string& name) {
    if (name.size() != kKeyDigits + kEntrySuffix.size() || !name.ends_with(kEntrySuffix)) return false;
    return std::all_of(name.begin(), name.begin() + kKeyDigits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A file being written: an entry's name and a tail no entry has.
bool isPartEntryName(const std::string& name) {
    // Neither hex digits nor the suffix contain ".part", so the cut falls right behind the entry's
    // name. Parts left by an interrupted write are thereby counted and trimmed like entries.
    const auto at = name.find(".part");
    return at != std::string::npos && isEntryName(name.substr(0, at));
}

}  // namespace

// Written and read as it lies in memory, so the order and width of these fields are the file
// format; changing them calls for a new kMagic.
struct DiskCache::Header {
    std::array<char, 8> magic = kMagic;
    std::uint64_t key = 0;
    std::uint64_t length = 0;
    std::uint64_t checksum = 0;
};

Fingerprint& Fingerprint::add(std::uint64_t value) {
    mix(&value, sizeof value);
    return *this;
}

// The length goes in first, so that "ab" then "c" differs from "a" then "bc".
Fingerprint& Fingerprint::add(std::string_view text) {
    add(std::uint64_t(text.size()));
    mix(text.data(), text.size());
    return *this;
}

// Goes by the bits and not by the number, so 0.0 and -0.0 count as different.
Fingerprint& Fingerprint::add(double value) { return add(std::bit_cast<std::uint64_t>(value)); }

Fingerprint& Fingerprint::add(const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    add(std::uint64_t(value.type()));
    switch (value.type()) {
        case Type::string: add(std::string_view(value.get_ref<const std::string&>())); break;
        case Type::boolean: add(std::uint64_t(value.get<bool>())); break;
        case Type::number_integer: add(std::uint64_t(value.get<std::int64_t>())); break;
        case Type::number_unsigned: add(value.get<std::uint64_t>()); break;
        case Type::number_float: add(value.get<double>()); break;
        case Type::array:
            add(std::uint64_t(value.size()));
            for (const auto& item : value) add(item);
            break;
        case Type::object:
            add(std::uint64_t(value.size()));
            // The library's default objects iterate in key order, so the order in which keys were
            // inserted does not change the fingerprint.
            for (const auto& [key, item] : value.items()) add(std::string_view(key)).add(item);
            break;
        // A null adds its type and nothing more.
        default: break;
    }
    return *this;
}

// Leaves state_ as it is, so further pieces can be added after asking for a value.
std::uint64_t Fingerprint::value() const { return finish(state_); }

void Fingerprint::mix(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    // The multiplication after each byte makes the result depend on the order of the bytes as well
    // as on which they are.
    for (std::size_t i = 0; i < count; ++i) state_ = (state_ ^ p[i]) * 0x100000001B3ull;
}

std::uint64_t checksumOf(std::span<const std::byte> bytes) { return Checksum().add(bytes).value(); }

namespace {
constexpr std::uint64_t kChecksumMultiplier = 0x9E3779B97F4A7C15ull;
// Multiplying carries differences only towards the high bits; the rotation brings them back down,
// so the next word's multiplication spreads them again. memcpy reads the word wherever it is
// aligned.
std::uint64_t mixWord(std::uint64_t lane, const std::byte* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    return std::rotl((lane ^ word) * kChecksumMultiplier, 31);
}
}  // namespace

// Four independent lanes of eight bytes keep the multiplier busy.
void Checksum::block(const std::byte* bytes) {
    for (std::size_t lane = 0; lane < 4; ++lane) lanes_[lane] = mixWord(lanes_[lane], bytes + 8 * lane);
}

Checksum& Checksum::add(std::span<const std::byte> bytes) {
    if (bytes.empty()) return *this;  // an empty span may have no data at all, which memcpy must not be given
    size_ += bytes.size();
    const std::byte* p = bytes.data();
    std::size_t left = bytes.size();
    if (carriedSize_ > 0) {
        // Tops up the carried block first, so blocks fall at the same places however the input is
        // cut. With 20 bytes carried and 50 arriving, 12 complete the block, 32 go through whole
        // and 6 are carried on.
        const std::size_t taken = std::min(left, sizeof carried_ - carriedSize_);
        std::memcpy(carried_ + carriedSize_, p, taken);
        carriedSize_ += taken, p += taken, left -= taken;
        // The piece ended before the block was full; it stays carried until more arrives or
        // value() is asked.
        if (carriedSize_ < sizeof carried_) return *this;
        block(carried_);
        carriedSize_ = 0;
    }
    for (; left >= sizeof carried_; p += sizeof carried_, left -= sizeof carried_) block(p);
    if (left > 0) std::memcpy(carried_, p, left);
    carriedSize_ = left;
    return *this;
}

// What is left of the last block: whole words into the lanes in turn, then the last few bytes.
std::uint64_t Checksum::value() const {
    // Works on copies, so the sum can be taken midway and adding can go on.
    std::uint64_t lanes[4] = {lanes_[0], lanes_[1], lanes_[2], lanes_[3]};
    const std::byte* p = carried_;
    std::size_t left = carriedSize_;
    // At most 31 bytes are carried, which is three whole words, so lane stays within the array.
    for (std::size_t lane = 0; left >= 8; p += 8, left -= 8, ++lane) lanes[lane] = mixWord(lanes[lane], p);
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, left);
    // The tail is padded with zeros, so the size goes in as well: otherwise a few zero bytes at
    // the end would give the same sum as none. The lanes are then folded in one by one, which
    // makes their order count.
    std::uint64_t sum = finish(tail ^ size_);
    for (std::uint64_t lane : lanes) sum = finish(sum ^ lane);
    return sum;
}

DiskCache::DiskCache(fs::path folder, std::uint64_t byteBound) : folder_(std::move(folder)), byteBound_(byteBound) {}

fs::path DiskCache::fileOf(std::uint64_t key) const { return folder_ / entryName(key); }

// The entry's file past its header, when it is an entry of ours for this
// key; the header says how many bytes follow and their checksum.
DiskCache::File DiskCache::open(const fs::path& path, std::uint64_t key, Header& header) const {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    // Has to come before the first read from the file.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);  // the bytes go straight where they are wanted
    if (std::fread(&header, sizeof header, 1, file.get()) != 1) return nullptr;
    // The length is checked against the bound here because read(key) allocates that many bytes on
    // the header's word.
    if (header.magic != kMagic || header.key != key || header.length > byteBound_) return nullptr;
    return file;
}

// The bytes read are the entry's whole and as written: nothing after them,
// the checksum theirs.
bool DiskCache::sound(std::FILE* file, std::uint64_t checksum, std::uint64_t expected) const {
    // Only meaningful once the whole payload has been read: the next byte must then be the end of
    // the file.
    return std::fgetc(file) == EOF && checksum == expected;
}

// An entry read from the folder is marked as used now; the entries made
// ahead are only ever read.
template <class ReadFrom>
bool DiskCache::readEither(std::uint64_t key, ReadFrom readFrom) const {
    const fs::path own = fileOf(key);
    if (readFrom(own)) {
        std::error_code error;
        // A failure is ignored: the entry was read all the same and merely keeps its older place
        // in the trimming order.
        fs::last_write_time(own, fs::file_time_type::clock::now(), error);
        return true;
    }
    if (shipped_.empty() || !readFrom(shipped_ / entryName(key))) return false;
    shippedHits_++;
    return true;
}

bool DiskCache::read(std::uint64_t key, std::span<std::byte> out) const { return read(key, out, {}); }

// A wrong length is refused before the buffers are touched, but a short read or bad checksum shows
// only after they are filled. On false, their contents are therefore not to be used.
bool DiskCache::read(std::uint64_t key, std::span<std::byte> out, std::span<std::byte> rest) const {
    return readEither(key, [this, key, out, rest](const fs::path& path) {
        Header header;
        const File file = open(path, key, header);
        if (!file || header.length != out.size() + rest.size()) return false;
        for (std::span<std::byte> part : {out, rest})
            if (!part.empty() && std::fread(part.data(), 1, part.size(), file.get()) != part.size()) return false;
        return sound(file.get(), Checksum().add(out).add(rest).value(), header.checksum);
    });
}

std::optional<std::vector<std::byte>> DiskCache::read(std::uint64_t key) const {
    std::optional<std::vector<std::byte>> found;
    readEither(key, [this, key, &found](const fs::path& path) {
        Header header;
        const File file = open(path, key, header);
        if (!file) return false;
        std::vector<std::byte> bytes(header.length);
        if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
        if (!sound(file.get(), checksumOf(bytes), header.checksum)) return false;
        // Set only after every check, so a damaged entry in the folder leaves nothing behind when
        // the shipped one is tried next.
        found = std::move(bytes);
        return true;
    });
    return found;
}

void DiskCache::write(std::uint64_t key, std::span<const std::byte> bytes) {
    // Such an entry could not fit even in an empty folder, so nothing is written.
    if (bytes.size() + sizeof(Header) > byteBound_) return;
    std::error_code error;
    if (!held_) {
        // The error is not looked at: without a folder, opening the part file below fails and the
        // write ends there.
        fs::create_directories(folder_, error);
        countHeld();
    }
    const fs::path target = fileOf(key);
    // Unique among this run's writes and other runs' (the clock's ticks).
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    // The part lies beside its target, so the rename stays within one folder and replaces the old
    // entry in one step.
    const fs::path part = target.string() + ".part" + std::to_string(tick) + "-" + std::to_string(++writes_);
    Header header;
    header.key = key;
    header.length = bytes.size();
    header.checksum = checksumOf(bytes);
    {
        File file(std::fopen(part.c_str(), "wb"));
        if (!file) return;
        const bool written = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
                             std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        // Closing flushes what is still buffered, so its failure counts as a failed write too.
        // release() gives up ownership first, or the file would be closed twice.
        if (std::fclose(file.release()) != 0 || !written) {
            fs::remove(part, error);
            return;
        }
    }
    std::error_code missing, renamed;
    // Has to be asked before the rename, which puts the new file in the old one's place. Replacing
    // a file of 100 bytes with one of 120 then raises the total by 20.
    const std::uint64_t size = fs::file_size(target, missing);
    const std::uint64_t replaced = missing ? 0 : size;
    fs::rename(part, target, renamed);
    if (renamed) {
        fs::remove(part, error);
        return;
    }
    *held_ += sizeof header + bytes.size();
    *held_ -= std::min(*held_, replaced);
    if (*held_ > byteBound_) trim();
}

void DiskCache::countHeld() {
    // Setting the total, even to zero, is also what tells write() that the count has been made.
    held_ = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isEntryName(name) && !isPartEntryName(name)) continue;
        const auto size = it->file_size(error);
        if (!error) *held_ += size;
        // One file whose size cannot be had is left out; without clearing, its error would end the
        // whole scan.
        error.clear();
    }
    if (*held_ > byteBound_) trim();
}

// Scans the folder afresh instead of relying on held_, then removes the oldest files first until
// the goal is met.
void DiskCache::trim() {
    struct Found {
        fs::file_time_type written;
        std::uint64_t size;
        fs::path path;
    };
    std::vector<Found> found;
    std::error_code error;
    std::uint64_t total = 0;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isEntryName(name) && !isPartEntryName(name)) continue;
        std::error_code failed;
        const auto size = it->file_size(failed);
        const auto written = it->last_write_time(failed);
        if (failed) continue;
        found.push_back({written, size, it->path()});
        total += size;
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.written < b.written; });
    // With the default bound of 64 MiB the goal is 48 MiB.
    const auto goal = std::uint64_t(double(byteBound_) * kTrimTo);
    for (const Found& f : found) {
        if (total <= goal) break;
        std::error_code failed;
        // A file that cannot be removed stays in the total, so the loop goes on to the next oldest
        // to make up for it.
        if (fs::remove(f.path, failed)) total -= f.size;
    }
    held_ = total;
}

}  // namespace engine
