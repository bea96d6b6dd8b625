#pragma once
// The device of the desktop game: the language from the locale environment,
// reachability from the system's network interfaces and routes, the local
// time zone of the system, and a compass heading given as a setting.
#include "platform/Device.h"
#include "platform/DeviceClock.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class DesktopDevice final : public Device, public DeviceClock {
public:
    struct Settings {
        PlatformKind platform = PlatformKind::Other;
        std::optional<std::string> language;
        std::optional<bool> online;
        double heading = 0;
    };
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    DesktopDevice(Settings settings, Environment environment);
    explicit DesktopDevice(Settings settings);

    PlatformKind platform() const override { return settings_.platform; }
    std::string language() const override { return language_; }
    bool online() const override;
    double heading() const override { return settings_.heading; }
    std::int64_t nowUtcSeconds() const override;
    std::int32_t utcOffsetSecondsAt(std::int64_t utcSeconds) const override;

    // LC_ALL, then LC_MESSAGES, then LANG; "C" or nothing reads as English.
    static std::string localeLanguage(const Environment& environment);

private:
    Settings settings_;
    std::string language_;
    // The game asks every frame; the system is asked at most once a second.
    mutable std::int64_t lastAskedMs_ = -1;
    mutable bool lastAnswer_ = false;
};

// Whether some interface other than loopback is up and the system has a route
// through it (IPv4 or IPv6).
bool systemHasNetworkRoute();

}  // namespace engine
