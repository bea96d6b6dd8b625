#include "hearts/DateCode.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "platform/DeviceClock.h"

namespace trainride {
namespace {

constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kTickMask = kUtcBit - 1;
// A local time whose UTC instant falls before year 1 is saved wrapped by 2^62;
// the top day below 2^62 is read back as such a wrapped instant.
constexpr std::int64_t kWrap = std::int64_t{1} << 62;
constexpr std::int64_t kLastUnwrapped = kWrap - kTicksPerDay;

constexpr std::int64_t kUnixEpochSeconds = kUnixEpochTicks / kTicksPerSecond;
constexpr std::int64_t kFirstUnixSecond = -kUnixEpochSeconds;
constexpr std::int64_t kLastUnixSecond = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;

// Days from 0000-03-01 (the calendar counted from March, so leap days fall at
// the end of each year) to 0001-01-01.
constexpr std::int64_t kMarchEpochToYearOne = 306;
constexpr std::int64_t kDaysPer400Years = 146'097;

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Instants before year 1 or after 9999 take the offset at the nearest end, so
// reading a code asks the zone exactly what writing it asked.
std::int64_t offsetAtInstant(const ZoneOffsetAt& zone, std::int64_t utcTicks) {
    return zone(std::clamp(utcTicks, std::int64_t{0}, kMaxTicks));
}

bool offsetFitsLocal(const ZoneOffsetAt& zone, std::int64_t localTicks, std::int64_t offset) {
    return offsetAtInstant(zone, localTicks - offset) == offset;
}

// The device only tells the offset at a UTC instant, so the offset at a
// wall-clock time is found by trying the offsets in effect a day before and a
// day after it: an offset fits when the instant it gives has that very offset.
// In a daylight-saving gap neither fits, and in a fold both do; either way the
// smaller one, the zone's standard offset, is taken. That mirrors what old
// saves were written with, so a gap time is read back one gap later, and the
// earlier or later fold time collapse into the later one. This assumes the
// zone changes at most once within a day either side of the time.
std::int64_t offsetAtLocal(const ZoneOffsetAt& zone, std::int64_t localTicks) {
    const std::int64_t before = offsetAtInstant(zone, localTicks - kTicksPerDay);
    const std::int64_t after = offsetAtInstant(zone, localTicks + kTicksPerDay);
    const bool beforeFits = offsetFitsLocal(zone, localTicks, before);
    const bool afterFits = offsetFitsLocal(zone, localTicks, after);
    if (beforeFits != afterFits) {
        return beforeFits ? before : after;
    }
    return std::min(before, after);
}

std::int64_t withBits(std::int64_t ticks, std::uint64_t bits) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | bits);
}

std::uint64_t kindBits(DateKind kind) {
    return static_cast<std::uint64_t>(kind) << 62;
}

std::optional<DateValue> decodeZoneless(std::uint64_t bits) {
    const auto ticks = static_cast<std::int64_t>(bits & kTickMask);
    if (ticks > kMaxTicks) {
        return std::nullopt;
    }
    return DateValue{ticks, (bits & kUtcBit) != 0 ? DateKind::Utc : DateKind::Unspecified};
}

std::optional<DateValue> decodeLocal(std::int64_t utcTicks, const ZoneOffsetAt& zone) {
    if (utcTicks > kLastUnwrapped) {
        utcTicks -= kWrap;
    }
    std::int64_t local = utcTicks + offsetAtInstant(zone, utcTicks);
    if (local < 0) {
        local += kTicksPerDay;
    }
    if (local < 0 || local > kMaxTicks) {
        return std::nullopt;
    }
    return DateValue{local, DateKind::Local};
}

std::int64_t daysFromCivil(int year, int month, int day) {
    const std::int64_t marchYear = month <= 2 ? year - 1 : year;
    const std::int64_t era = floorDiv(marchYear, 400);
    const std::int64_t yearOfEra = marchYear - era * 400;
    const std::int64_t marchMonth = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * marchMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPer400Years + dayOfEra - kMarchEpochToYearOne;
}

void setCivilDate(std::int64_t daysSinceYearOne, CivilTime& civil) {
    const std::int64_t sinceMarchEpoch = daysSinceYearOne + kMarchEpochToYearOne;
    const std::int64_t era = floorDiv(sinceMarchEpoch, kDaysPer400Years);
    const std::int64_t dayOfEra = sinceMarchEpoch - era * kDaysPer400Years;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    civil.day = static_cast<int>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    civil.month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    civil.year = static_cast<int>(yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0));
}

std::int64_t ticksFromUnixSeconds(std::int64_t seconds) {
    return std::clamp(seconds, kFirstUnixSecond, kLastUnixSecond) * kTicksPerSecond +
           kUnixEpochTicks;
}

}  // namespace

std::int64_t encodeDate(const DateValue& date, const ZoneOffsetAt& zone) {
    if (date.kind != DateKind::Local) {
        return withBits(date.ticks, kindBits(date.kind));
    }
    std::int64_t utcTicks = date.ticks - offsetAtLocal(zone, date.ticks);
    if (utcTicks < 0) {
        utcTicks += kWrap;
    }
    return withBits(utcTicks, kLocalBit);
}

std::optional<DateValue> decodeDate(std::int64_t code, const ZoneOffsetAt& zone) {
    const auto bits = static_cast<std::uint64_t>(code);
    if ((bits & kLocalBit) == 0) {
        return decodeZoneless(bits);
    }
    // Kind 11 cannot be written but has the local bit, so it reads as local.
    return decodeLocal(static_cast<std::int64_t>(bits & kTickMask), zone);
}

std::optional<std::int64_t> parseDateCode(std::string_view text) {
    const char* const end = text.data() + text.size();
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string formatDateCode(std::int64_t code) {
    return std::to_string(code);
}

bool sameDay(const DateValue& a, const DateValue& b) {
    return a.ticks == b.ticks;
}

std::int64_t ticksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t seconds = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return daysFromCivil(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond;
}

CivilTime civilFromTicks(std::int64_t ticks) {
    CivilTime civil;
    setCivilDate(ticks / kTicksPerDay, civil);
    const std::int64_t secondOfDay = ticks % kTicksPerDay / kTicksPerSecond;
    civil.hour = static_cast<int>(secondOfDay / 3600);
    civil.minute = static_cast<int>(secondOfDay / 60 % 60);
    civil.second = static_cast<int>(secondOfDay % 60);
    return civil;
}

std::string formatDateText(const DateValue& date) {
    const CivilTime civil = civilFromTicks(date.ticks);
    char text[80];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", civil.year, civil.month,
                  civil.day, civil.hour, civil.minute, civil.second);
    return text;
}

ZoneOffsetAt zoneOf(const engine::DeviceClock& clock) {
    return [&clock](std::int64_t utcTicks) {
        const std::int64_t unixSeconds = floorDiv(utcTicks, kTicksPerSecond) - kUnixEpochSeconds;
        return std::int64_t{clock.utcOffsetSecondsAt(unixSeconds)} * kTicksPerSecond;
    };
}

DateValue localToday(const engine::DeviceClock& clock) {
    const std::int64_t utcTicks = ticksFromUnixSeconds(clock.nowUtcSeconds());
    const std::int64_t localTicks =
        std::clamp(utcTicks + zoneOf(clock)(utcTicks), std::int64_t{0}, kMaxTicks);
    return DateValue{localTicks - localTicks % kTicksPerDay, DateKind::Local};
}

}  // namespace trainride
