#include "platform/AssetIndex.h"

#include "platform/Assets.h"
#include "platform/JsonOutline.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>

namespace engine {

namespace {

constexpr std::string_view kFirstLine = "trainride asset index 1";
constexpr std::array<std::string_view, 7> kSections = {"templates", "pictures", "clips", "animators",
                                                       "scene",     "extend",   "game"};

std::uint64_t rotateLeft(std::uint64_t x, int by) { return (x << by) | (x >> (64 - by)); }

std::uint64_t mixIn(std::uint64_t h, std::uint64_t word) {
    h ^= word * 0x9E3779B97F4A7C15ull;
    return rotateLeft(h, 27) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
}

bool oneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

// The start scene, the scene's name and build index, or the extended scene,
// read from a section's value; false when it is not there (the library
// would have said so).
bool describeSection(std::string_view section, std::string_view value, AssetIndex::Entry& entry) {
    const nlohmann::json j = nlohmann::json::parse(value.begin(), value.end(), nullptr, false);
    if (!j.is_object()) return false;
    const char* key = section == "game" ? "startScene" : section == "scene" ? "name" : "scene";
    if (!j.contains(key) || !j[key].is_string()) return false;
    entry.name = j[key].get<std::string>();
    if (section == "scene") {
        if (!j.contains("index") || !j["index"].is_number_integer()) return false;
        entry.number = j["index"].get<int>();
    }
    return true;
}

bool indexDocument(std::size_t fileNumber, const std::string& text, AssetIndex& index) {
    const JsonOutline top = outlineJson(text, "");
    if (!top.wellFormed) return false;
    std::set<std::string, std::less<>> keys;
    for (const auto& member : top.members) {
        if (!keys.insert(member.key).second) return false;
        if (member.key == "comment") continue;
        const std::string_view value = std::string_view(text).substr(member.begin, member.end - member.begin);
        AssetIndex::Entry entry{member.key, "", fileNumber, member.begin, member.end, -1};
        if (member.key == "game" || member.key == "scene" || member.key == "extend") {
            if (!describeSection(member.key, value, entry) || !oneLine(entry.name)) return false;
            index.entries.push_back(std::move(entry));
            continue;
        }
        const JsonOutline section = outlineJson(text, member.key);
        std::set<std::string, std::less<>> names;
        for (const auto& inner : section.inner) {
            if (!names.insert(inner.key).second || !oneLine(inner.key)) return false;
            index.entries.push_back({member.key, inner.key, fileNumber, inner.begin, inner.end, -1});
        }
    }
    return true;
}

// Splits off the next word of a line.
std::string_view word(std::string_view& line) {
    const std::size_t space = line.find(' ');
    const std::string_view w = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    return w;
}

template <class Number>
bool number(std::string_view& line, Number& out, int base = 10) {
    const std::string_view w = word(line);
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), out, base);
    return error == std::errc() && end == w.data() + w.size() && !w.empty();
}

}  // namespace

std::uint64_t fingerprintBytes(std::string_view bytes) {
    std::uint64_t h = 0x27D4EB2F165667C5ull ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        h = mixIn(h, word);
    }
    std::uint64_t tail = 0;
    if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    h = mixIn(h, tail);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

bool AssetIndex::describes(const std::map<std::string, std::string>& documents) const {
    if (documents.size() != files.size()) return false;
    auto file = files.begin();
    for (const auto& [name, text] : documents) {
        if (name != file->name || text.size() != file->size || fingerprintBytes(text) != file->fingerprint)
            return false;
        ++file;
    }
    return true;
}

std::optional<AssetIndex> indexAssets(const std::map<std::string, std::string>& documents) {
    std::vector<AssetProblem> problems;
    AssetLibrary::fromDocuments(documents, problems);
    if (!problems.empty()) return std::nullopt;
    AssetIndex index;
    for (const auto& [name, text] : documents) {
        if (!oneLine(name)) return std::nullopt;
        if (!indexDocument(index.files.size(), text, index)) return std::nullopt;
        index.files.push_back({name, text.size(), fingerprintBytes(text)});
    }
    return index;
}

std::string writeAssetIndex(const AssetIndex& index) {
    std::string out(kFirstLine);
    out += '\n';
    char hex[17];
    for (const auto& file : index.files) {
        const auto written = std::to_chars(hex, hex + sizeof hex, file.fingerprint, 16);
        out.append("file ").append(std::to_string(file.size)).append(" ").append(hex, written.ptr);
        out.append(" ").append(file.name).append("\n");
    }
    for (const auto& e : index.entries) {
        out.append("entry ").append(e.section).append(" ").append(std::to_string(e.file)).append(" ");
        out.append(std::to_string(e.begin)).append(" ").append(std::to_string(e.end)).append(" ");
        out.append(std::to_string(e.number)).append(" ").append(e.name).append("\n");
    }
    return out;
}

std::optional<AssetIndex> readAssetIndex(std::string_view text) {
    AssetIndex index;
    bool first = true;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) return std::nullopt;  // cut short
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (first) {
            if (line != kFirstLine) return std::nullopt;
            first = false;
            continue;
        }
        const std::string_view kind = word(line);
        if (kind == "file") {
            AssetIndex::File file;
            if (!number(line, file.size) || !number(line, file.fingerprint, 16) || !index.entries.empty())
                return std::nullopt;
            file.name = std::string(line);
            index.files.push_back(std::move(file));
        } else if (kind == "entry") {
            AssetIndex::Entry entry;
            entry.section = std::string(word(line));
            if (std::find(kSections.begin(), kSections.end(), entry.section) == kSections.end() ||
                !number(line, entry.file) || !number(line, entry.begin) || !number(line, entry.end) ||
                !number(line, entry.number))
                return std::nullopt;
            if (entry.file >= index.files.size() || entry.begin > entry.end ||
                entry.end > index.files[entry.file].size)
                return std::nullopt;
            entry.name = std::string(line);
            index.entries.push_back(std::move(entry));
        } else {
            return std::nullopt;
        }
    }
    if (first) return std::nullopt;
    return index;
}

std::optional<AssetIndex> readAssetIndexFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, std::size_t(in.gcount()));
    return readAssetIndex(text);
}

}  // namespace engine
