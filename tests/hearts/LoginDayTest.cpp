// The login check on the stored date: which stored texts count as today.
#include "hearts/heart_controller_Script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace trainride {
namespace {

constexpr std::int64_t kLoginHour = 3600 * kTicksPerSecond;

ZoneOffsetAt loginFixedZone(std::int64_t offset) {
    return [offset](std::int64_t) { return offset; };
}

DateValue midnight(int year, int month, int day) { return {ticksFromCivil(year, month, day), DateKind::Local}; }

std::string codeOf(const DateValue& date, const ZoneOffsetAt& zone) {
    return formatDateCode(encodeDate(date, zone));
}

// Summer time (UTC-2 instead of UTC-3) from the first Sunday of November
// 2025 at local 00:00, which therefore never happens on that day.
const std::int64_t kSummerStartsUtc = ticksFromCivil(2025, 11, 2, 3);
const ZoneOffsetAt kLoginMidnightGap = [](std::int64_t utc) { return utc >= kSummerStartsUtc ? -2 * kLoginHour : -3 * kLoginHour; };

TEST(LoginDay, SavedDateAgainstToday) {
    const ZoneOffsetAt tokyo = loginFixedZone(9 * kLoginHour);
    const DateValue may1 = midnight(2024, 5, 1);
    struct Case {
        const char* what;
        std::string stored;
        DateValue today;
        ZoneOffsetAt zone;
        LoginDay expected;
    };
    const Case cases[] = {
        {"the same day", codeOf(may1, tokyo), may1, tokyo, LoginDay::SameDay},
        {"the next day", codeOf(may1, tokyo), midnight(2024, 5, 2), tokyo, LoginDay::AnotherDay},
        {"the clock set back a day", codeOf(may1, tokyo), midnight(2024, 4, 30), tokyo, LoginDay::AnotherDay},
        {"a year later", codeOf(may1, tokyo), midnight(2025, 5, 1), tokyo, LoginDay::AnotherDay},
        {"another zone the same day", codeOf(may1, tokyo), may1, loginFixedZone(8 * kLoginHour), LoginDay::AnotherDay},
        {"the test modes' day", "636453504000000000", midnight(2017, 11, 4), tokyo, LoginDay::SameDay},
        {"the test modes' day, later", "636453504000000000", may1, tokyo, LoginDay::AnotherDay},
        {"today as a UTC time", formatDateCode(may1.ticks | (std::int64_t{1} << 62)), may1, tokyo,
         LoginDay::SameDay},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loginDayOf(c.stored, c.today, c.zone), c.expected) << c.what;
    }
}

// Whatever is stored, the ride goes on and hands out the bonus.
TEST(LoginDay, DamagedSavesCountAsAnotherDay) {
    const ZoneOffsetAt zone = loginFixedZone(0);
    const DateValue today = midnight(2025, 1, 1);
    const std::string todayCode = codeOf(today, zone);
    const std::string cases[] = {
        "",
        " ",
        "-",
        "abc",
        todayCode + "x",
        " " + todayCode,
        todayCode + " ",
        "+" + todayCode.substr(1),
        todayCode.substr(0, 10) + "." + todayCode.substr(10),
        "2025/01/01 0:00:00",
        "9223372036854775808",                    // one past the largest
        "-9223372036854775809",                   // one past the smallest
        "99999999999999999999999",
        "3155378976000000000",                    // zoneless, one tick past the calendar
        "9223372036854775807",                    // UTC kind, far past the calendar
        "\xef\xbc\x90",                           // a fullwidth zero
        std::string("0\0", 2),
    };
    for (const std::string& stored : cases) {
        EXPECT_EQ(loginDayOf(stored, today, zone), LoginDay::AnotherDay) << '"' << stored << '"';
    }
}

// On the day summer time starts at midnight, today's 00:00 does not exist:
// its code reads back as 01:00. It is still today's code, so the bonus comes
// once that day, not on every ride.
TEST(LoginDay, DayWithoutMidnightIsTodayAllDay) {
    const DateValue gapDay = midnight(2025, 11, 2);
    const std::string saved = codeOf(gapDay, kLoginMidnightGap);
    ASSERT_NE(*decodeDate(std::stoll(saved), kLoginMidnightGap), gapDay) << "the gap itself";

    EXPECT_EQ(loginDayOf(saved, gapDay, kLoginMidnightGap), LoginDay::SameDay);
    EXPECT_EQ(loginDayOf(saved, midnight(2025, 11, 3), kLoginMidnightGap), LoginDay::AnotherDay);
    EXPECT_EQ(loginDayOf(codeOf(midnight(2025, 11, 1), kLoginMidnightGap), gapDay, kLoginMidnightGap), LoginDay::AnotherDay);
    // Read in a zone without the change, the same code is 01:00 of the same
    // date too; but that is a move to another zone, which earns the bonus.
    EXPECT_EQ(loginDayOf(saved, gapDay, loginFixedZone(-2 * kLoginHour)), LoginDay::AnotherDay);
}

}  // namespace
}  // namespace trainride
