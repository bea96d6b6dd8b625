#pragma once
// The device as the browser tells it: the language of the browser, its
// online state, and the local time of the system it runs on.
#include "platform/Device.h"
#include "platform/DeviceClock.h"

namespace engine {

class BrowserDevice final : public Device, public DeviceClock {
public:
    PlatformKind platform() const override { return PlatformKind::Other; }
    std::string language() const override;
    bool online() const override;
    double heading() const override { return 0; }
    std::int64_t nowUtcSeconds() const override;
    std::int32_t utcOffsetSecondsAt(std::int64_t utcSeconds) const override;
};

}  // namespace engine
