#pragma once
// The device's wall clock and its time zone. Instants are seconds since the
// Unix epoch (UTC); the zone answers its offset from UTC at any instant, so
// daylight-saving changes and zone changes are visible to the game.
#include <cstdint>

namespace engine {

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual std::int64_t nowUtcSeconds() const = 0;
    // Offset of the local zone from UTC, in seconds (positive east of UTC),
    // in effect at the given UTC instant.
    virtual std::int32_t utcOffsetSecondsAt(std::int64_t utcSeconds) const = 0;
};

}  // namespace engine
