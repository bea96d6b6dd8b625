/*
 * Numbers and texts share one map, so a key holds a single value of a single type, and a getter
 * gives its default both for a key not set and for one holding the other type.
 */
#include "platform/MemoryPreferences.h"

namespace engine {

std::int32_t MemoryPreferences::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferences::setInt(std::string_view key, std::int32_t value) {
    // Replaces the value whatever its type was: after this, getText on the same key gives its
    // default until setText is called again.
    values_.insert_or_assign(std::string(key), PreferenceValue(value));
}

std::string MemoryPreferences::getText(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::string(defaultValue);
    }
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void MemoryPreferences::setText(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), PreferenceValue(std::string(value)));
}

void MemoryPreferences::save() {
    ++saveCount_;
}

int MemoryPreferences::saveCount() const {
    return saveCount_;
}

std::vector<PreferenceEntry> MemoryPreferences::entries() const {
    std::vector<PreferenceEntry> all;
    all.reserve(values_.size());
    // The map is sorted by key, so the copies come out in key order, not in the order they were
    // set.
    for (const auto& [key, value] : values_) {
        all.push_back({key, value});
    }
    return all;
}

}  // namespace engine
