#pragma once
// Calendar dates and times of day to and from seconds since the Unix epoch,
// in the proleptic Gregorian calendar.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct CivilDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::int64_t secondsFromCivil(const CivilDateTime& t);
CivilDateTime civilFromSeconds(std::int64_t seconds);
// "YYYY-MM-DDTHH:MM:SS"; nothing when malformed or not a real date.
std::optional<CivilDateTime> parseCivil(std::string_view text);
// "+HH:MM" or "-HH:MM" as seconds east of UTC.
std::optional<std::int32_t> parseUtcOffset(std::string_view text);

}  // namespace engine
