#pragma once
// Writes a headless run as JSON lines: one object per event, each with its
// kind ("ev"), the frame count and the game seconds since boot.
#include "platform/EngineEvents.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class TraceWriter final : public EngineEvents {
public:
    struct When {
        std::uint64_t frame = 0;
        double time = 0;
    };
    TraceWriter(std::ostream& out, std::ostream& errors, std::function<When()> when);

    void onLog(std::string_view line) override;
    void onSound(std::string_view clip, std::string_view object) override;
    void onLink(std::string_view url) override;
    void onSave() override;
    void onScene(std::string_view name, int index) override;
    void onAd(std::string_view op, std::string_view unit, const AdExtras& extras) override;
    void onFault(std::string_view message) override;

    // A line of the runner's own (dump, prefs, scene, error).
    void write(const std::string& ev, nlohmann::ordered_json fields);
    const std::vector<std::string>& logSinceBoot() const { return log_; }
    void clearLog() { log_.clear(); }

private:
    std::ostream& out_;
    std::ostream& errors_;
    std::function<When()> when_;
    std::vector<std::string> log_;
};

}  // namespace engine
