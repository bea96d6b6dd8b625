#pragma once
// The heart bonus remembers the day of the last daily login as one signed
// 64-bit number saved as decimal text under "today_save". Old saves already
// hold numbers in this form, so the layout below must never change:
//   bits 0-61  ticks: 100 ns units since 0001-01-01 00:00 (proleptic Gregorian)
//   bits 62-63 kind:  00 no zone, 01 UTC, 10 local (so local codes are negative)
// A local time is saved as its UTC instant and turned back into a wall-clock
// time with the zone in effect when it is read, which is why moving the
// device to another zone hands out the bonus again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DeviceClock;
}

namespace trainride {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last moment the calendar can hold.
inline constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
// 1970-01-01 00:00, where the device clock counts its seconds from.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

enum class DateKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateValue {
    std::int64_t ticks = 0;  // 0..kMaxTicks
    DateKind kind = DateKind::Unspecified;
    bool operator==(const DateValue&) const = default;
};

// The zone's offset from UTC in ticks (positive east of UTC) in effect at a
// UTC instant. Only instants in 0..kMaxTicks are ever asked about.
using ZoneOffsetAt = std::function<std::int64_t(std::int64_t utcTicks)>;

// `date.ticks` must lie in 0..kMaxTicks. The zone is used for local times only.
std::int64_t encodeDate(const DateValue& date, const ZoneOffsetAt& zone);
// nullopt when the code names no time the calendar can hold.
std::optional<DateValue> decodeDate(std::int64_t code, const ZoneOffsetAt& zone);

// Strict: an optional '-', then ASCII digits only, within the int64 range.
std::optional<std::int64_t> parseDateCode(std::string_view text);
std::string formatDateCode(std::int64_t code);

// The login check: the same moment counts as the same day, whatever its kind.
bool sameDay(const DateValue& a, const DateValue& b);

struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const CivilTime&) const = default;
};

// Proleptic Gregorian calendar, years 1..9999.
std::int64_t ticksFromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
// `ticks` must lie in 0..kMaxTicks; parts of a second are dropped.
CivilTime civilFromTicks(std::int64_t ticks);
// "yyyy/MM/dd H:mm:ss", as the debug lines show it.
std::string formatDateText(const DateValue& date);

// The returned function refers to `clock`, which must outlive it.
ZoneOffsetAt zoneOf(const engine::DeviceClock& clock);
// The device's current local date at 00:00.
DateValue localToday(const engine::DeviceClock& clock);

}  // namespace trainride
