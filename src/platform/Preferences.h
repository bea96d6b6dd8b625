#pragma once
// The persisted key-value store: 32-bit integers and texts under text keys.
// A key that was never written reads as the default the caller supplies; a key
// written with one kind and read with the other also reads as the default.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<std::int32_t, std::string>;

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string getText(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setText(std::string_view key, std::string_view value) = 0;

    // Makes every write so far survive a restart.
    virtual void save() = 0;

    // Every key with its value, sorted by key (for dumps and tests).
    virtual std::vector<PreferenceEntry> entries() const = 0;
};

}  // namespace engine
