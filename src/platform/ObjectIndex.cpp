#include "platform/ObjectIndex.h"

namespace engine {

std::uint64_t ObjectIndex::hashOf(std::string_view key) {
    // FNV-1a: names and tags are a few letters long.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

std::int32_t ObjectIndex::slotOf(std::string_view key, std::uint64_t hash) const {
    if (table_.empty()) return -1;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::int32_t e = table_[i];
        if (e < 0) return -1;
        const Entry& entry = entries_[std::size_t(e)];
        if (entry.hash == hash && entry.key == key) return e;
    }
}

void ObjectIndex::grow() {
    // Kept at most half full, so that a probe ends soon.
    const std::size_t size = table_.empty() ? 64 : table_.size() * 2;
    table_.assign(size, -1);
    const std::size_t mask = size - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        std::size_t i = entries_[e].hash & mask;
        while (table_[i] >= 0) i = (i + 1) & mask;
        table_[i] = std::int32_t(e);
    }
}

ObjectIndex::Key ObjectIndex::keyOf(std::string_view key) {
    const std::uint64_t hash = hashOf(key);
    std::int32_t e = slotOf(key, hash);
    if (e < 0) {
        if ((entries_.size() + 1) * 2 > table_.size()) grow();
        e = std::int32_t(entries_.size());
        entries_.push_back({std::string(key), hash, {}});
        // Room for a few objects from the start: the second or third
        // instance of a template alive at once, which a ride meets only now
        // and then, takes no allocation in the middle of a frame.
        entries_.back().objects.reserve(4);
        const std::size_t mask = table_.size() - 1;
        std::size_t i = hash & mask;
        while (table_[i] >= 0) i = (i + 1) & mask;
        table_[i] = e;
    }
    return Key{e};
}

void ObjectIndex::add(std::string_view key, GameObject* object) { add(keyOf(key), object); }

void ObjectIndex::remove(std::string_view key, GameObject* object) {
    const std::int32_t e = slotOf(key, hashOf(key));
    if (e >= 0) remove(Key{e}, object);
}

const std::vector<GameObject*>& ObjectIndex::find(std::string_view key) const {
    const std::int32_t e = slotOf(key, hashOf(key));
    return e < 0 ? none_ : entries_[std::size_t(e)].objects;
}

}  // namespace engine
