#pragma once
// What the game may ask of the device it runs on.
#include <string>

namespace engine {

enum class PlatformKind { Android, IOS, Editor, Other };

class Device {
public:
    virtual ~Device() = default;
    virtual PlatformKind platform() const = 0;
    // The system language as a lower-case ISO 639-1 code ("ja", "en", ...).
    virtual std::string language() const = 0;
    // Whether the device has a network route (carrier data or local network).
    virtual bool online() const = 0;
    // The compass's true heading in degrees, 0 = north, clockwise.
    virtual double heading() const = 0;
};

const char* platformName(PlatformKind kind);

}  // namespace engine
