#pragma once
// Preferences that live only in memory. Tests use it wherever a store is
// needed, and the file store keeps its working copy in one.
#include "platform/Preferences.h"

#include <functional>
#include <map>

namespace engine {

class MemoryPreferences final : public Preferences {
public:
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override;
    void setText(std::string_view key, std::string_view value) override;

    // Nothing to persist; the count lets tests check when the game asks to save.
    void save() override;
    int saveCount() const;

    std::vector<PreferenceEntry> entries() const override;

private:
    // std::less<> lets lookups take a string_view without copying the key.
    std::map<std::string, PreferenceValue, std::less<>> values_;
    int saveCount_ = 0;
};

}  // namespace engine
