/*
 * Derives the device clock from game time: an instant and the game time at which it was set form a
 * base, a reading adds the whole seconds of game time since, and both clock setters move the base.
 */
#include "platform/headless/ScriptedDevice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace engine {

namespace {
// A fixed start, so a script that sets no time still replays exactly.
constexpr CivilDateTime kDefaultLocalTime{2025, 1, 1, 10, 0, 0};
}  // namespace

ScriptedDevice::ScriptedDevice(std::function<double()> gameTime)
    : gameTime_(std::move(gameTime)), baseUtc_(secondsFromCivil(kDefaultLocalTime)) {}

std::int64_t ScriptedDevice::nowUtcSeconds() const {
    return baseUtc_ + std::int64_t(std::floor(gameTime_() - baseGameTime_));
}

void ScriptedDevice::setLocalTime(const CivilDateTime& local) {
    baseUtc_ = secondsFromCivil(local) - offset_;
    baseGameTime_ = gameTime_();
}

void ScriptedDevice::setUtcOffset(std::int32_t seconds) {
    // Read the clock before baseGameTime_ moves, or the seconds run since the last base would be
    // lost.
    baseUtc_ = nowUtcSeconds();
    baseGameTime_ = gameTime_();
    offset_ = seconds;
}

std::string ScriptedDevice::languageCode(const std::string& nameOrCode) {
    std::string lower;
    for (char c : nameOrCode) lower += char(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string> names = {
        {"japanese", "ja"}, {"english", "en"}, {"chinese", "zh"}, {"korean", "ko"}, {"french", "fr"},
        {"german", "de"},   {"spanish", "es"}, {"italian", "it"}, {"russian", "ru"}, {"portuguese", "pt"}};
    if (auto it = names.find(lower); it != names.end()) return it->second;
    // With no separator find_first_of gives npos, and substr then keeps the whole word.
    std::size_t cut = lower.find_first_of("_-.@");
    return lower.substr(0, cut);
}

}  // namespace engine
