/*
 * Converts between calendar fields and epoch seconds in whole numbers, and parses fixed-width date
 * and offset text. Both directions count days in years that begin on 1 March, which puts the leap
 * day last and lets one formula give the month starts. The converters do not check their input and
 * know no time zone; an offset from parseUtcOffset() is left to the caller to apply.
 */
#include "platform/CivilTime.h"

#include <charconv>

namespace engine {

namespace {
// Days since 1970-01-01 of a civil date (after H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year that began the March before.
    y -= m <= 2;
    // Rounds down for negative years too, so the year within its 400-year era stays in 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Months count from March as 0: for 1 May, (153 * 2 + 2) / 5 = 61, the days of March and
    // April.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

bool number(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also succeeds on "1x", stopping at the x, so the end must be checked as well.
    return error == std::errc() && end == text.data() + text.size();
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

std::int64_t secondsFromCivil(const CivilDateTime& t) {
    return daysFromCivil(t.year, unsigned(t.month), unsigned(t.day)) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
}

CivilDateTime civilFromSeconds(std::int64_t seconds) {
    // Rounds down, so the rest of the day is never negative: -1 gives day -1 and rest 86399, which
    // is 23:59:59 on 31 December 1969.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    std::int64_t rest = seconds - days * 86400;
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula above: day 61 gives 307 / 153 = 2, which is May.
    const unsigned mp = (5 * doy + 2) / 153;
    CivilDateTime t;
    t.day = int(doy - (153 * mp + 2) / 5 + 1);
    t.month = int(mp < 10 ? mp + 3 : mp - 9);
    t.year = int(std::int64_t(yoe) + era * 400 + (t.month <= 2));
    t.hour = int(rest / 3600);
    t.minute = int(rest % 3600 / 60);
    t.second = int(rest % 60);
    return t;
}

std::optional<CivilDateTime> parseCivil(std::string_view s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    CivilDateTime t;
    if (!number(s.substr(0, 4), t.year) || !number(s.substr(5, 2), t.month) || !number(s.substr(8, 2), t.day) ||
        !number(s.substr(11, 2), t.hour) || !number(s.substr(14, 2), t.minute) ||
        !number(s.substr(17, 2), t.second))
        return std::nullopt;
    // The month is checked before daysInMonth(), which uses it as an array index.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::optional<std::int32_t> parseUtcOffset(std::string_view s) {
    if (s.size() != 6 || (s[0] != '+' && s[0] != '-') || s[3] != ':') return std::nullopt;
    int hours, minutes;
    if (!number(s.substr(1, 2), hours) || !number(s.substr(4, 2), minutes) || hours > 14 || minutes > 59)
        return std::nullopt;
    std::int32_t seconds = hours * 3600 + minutes * 60;
    return s[0] == '-' ? -seconds : seconds;
}

}  // namespace engine
