#pragma once
// The save in the browser's local storage, one storage item per key, so a
// damaged item loses only its own key. Every change is written at once, the
// way the desktop store saves; storage the browser refuses (private
// browsing, full) is logged once and the game plays on from memory.
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

#include <functional>
#include <string_view>

namespace engine {

class BrowserStorage final : public Preferences {
public:
    using Log = std::function<void(std::string_view)>;
    explicit BrowserStorage(Log log);

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override;
    void setText(std::string_view key, std::string_view value) override;
    void save() override;
    std::vector<PreferenceEntry> entries() const override { return memory_.entries(); }

private:
    void write(std::string_view key, const std::string& stored);

    Log log_;
    MemoryPreferences memory_;
    bool refusedLogged_ = false;
};

}  // namespace engine
