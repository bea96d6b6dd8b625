#pragma once
// The device of a headless run, set by the script: platform, language,
// network, compass heading, and a clock that starts where the script says
// and then runs with game time, so a ride of ten minutes is ten minutes on
// the device clock too.
#include "platform/CivilTime.h"
#include "platform/Device.h"
#include "platform/DeviceClock.h"

#include <functional>
#include <string>

namespace engine {

class ScriptedDevice final : public Device, public DeviceClock {
public:
    // gameTime: seconds of game time so far, which the clock follows.
    explicit ScriptedDevice(std::function<double()> gameTime);

    PlatformKind platform() const override { return platform_; }
    std::string language() const override { return language_; }
    bool online() const override { return online_; }
    double heading() const override { return heading_; }
    std::int64_t nowUtcSeconds() const override;
    std::int32_t utcOffsetSecondsAt(std::int64_t) const override { return offset_; }

    void setPlatform(PlatformKind kind) { platform_ = kind; }
    void setLanguage(const std::string& nameOrCode) { language_ = languageCode(nameOrCode); }
    void setOnline(bool online) { online_ = online; }
    void setHeading(double degrees) { heading_ = degrees; }
    // Sets the local wall-clock time; it runs on from here.
    void setLocalTime(const CivilDateTime& local);
    // Moves to another zone; the instant stays, the wall clock changes.
    void setUtcOffset(std::int32_t seconds);

    // "Japanese" or "ja" or "ja_JP.UTF-8" → "ja".
    static std::string languageCode(const std::string& nameOrCode);

private:
    std::function<double()> gameTime_;
    PlatformKind platform_ = PlatformKind::Other;
    std::string language_ = "en";
    bool online_ = true;
    double heading_ = 0;
    std::int32_t offset_ = 0;
    std::int64_t baseUtc_;     // the instant set last
    double baseGameTime_ = 0;  // the game time when it was set
};

}  // namespace engine
