/*
 * Checks how dates become signed 64-bit codes and come back, along with the codes' text form, the
 * calendar arithmetic below them and the adapter that turns a device clock into a zone. A local
 * date is saved as its UTC instant with the top bit set, so encodeDate and decodeDate both need a
 * zone; other kinds keep their own ticks. A zone is a function from UTC ticks to an offset in
 * ticks. The helpers build fixed zones and zones with summer time, which the tests then pass to
 * both directions.
 */
#include "hearts/DateCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeviceClock.h"

namespace trainride {
namespace {

constexpr std::int64_t kHour = 3600 * kTicksPerSecond;
constexpr std::int64_t kMinute = 60 * kTicksPerSecond;
// Bit 62 has two roles. In a code without the local bit it marks a UTC date. In a local code the
// instant fills the 62 bits below it, so an instant before year one wraps round: -1 is stored as
// kWrap - 1.
constexpr std::int64_t kWrap = std::int64_t{1} << 62;

// The offset is captured by value and the instant asked about is ignored, so the zone stays valid
// after this call.
ZoneOffsetAt fixedZone(std::int64_t offset) {
    return [offset](std::int64_t) { return offset; };
}

// The ticks are wall-clock time; no zone has been applied to them yet.
DateValue localMidnight(int year, int month, int day) {
    return {ticksFromCivil(year, month, day), DateKind::Local};
}

// 0001-01-01 was a Monday.
std::int64_t lastSundayOf(int year, int month) {
    // December has to take the first day of the next year, as there is no month 13.
    const std::int64_t firstOfNext =
        month == 12 ? ticksFromCivil(year + 1, 1, 1) : ticksFromCivil(year, month + 1, 1);
    const std::int64_t lastDay = firstOfNext / kTicksPerDay - 1;
    // Day 0 is a Monday, so Sundays are the days where (day + 1) % 7 is 0, and the remainder says
    // how many days to step back. 31 October 2024 is a Thursday with remainder 4, which gives the
    // 27th.
    return (lastDay - (lastDay + 1) % 7) * kTicksPerDay;
}

// A zone that switches to summer time on the last Sunday of one month and back
// on the last Sunday of another, each at a given UTC time from that Sunday's
// 00:00 UTC. When the end month comes first in the year, summer spans New Year.
struct YearlyDstZone {
    std::int64_t standard;
    std::int64_t summer;
    int startMonth;
    std::int64_t startUtc;
    int endMonth;
    // This time and startUtc may be negative, which puts the change on the Saturday before. With
    // -1 hour it falls at 23:00 UTC.
    std::int64_t endUtc;

    // Both changes are worked out for the UTC year of the instant, and each takes effect at its
    // exact tick. If the start comes first, summer lies between the two. Otherwise it is
    // everything outside them: with a start in October and an end in February, January is summer
    // and July is standard time.
    std::int64_t operator()(std::int64_t utcTicks) const {
        const int year = civilFromTicks(utcTicks).year;
        const std::int64_t start = lastSundayOf(year, startMonth) + startUtc;
        const std::int64_t end = lastSundayOf(year, endMonth) + endUtc;
        const bool inSummer = start < end ? (utcTicks >= start && utcTicks < end)
                                          : (utcTicks >= start || utcTicks < end);
        return inSummer ? summer : standard;
    }
};

// Summer from the last Sunday of March to the last Sunday of October, 01:00 UTC.
const YearlyDstZone kCentralEurope{1 * kHour, 2 * kHour, 3, 1 * kHour, 10, 1 * kHour};
// Summer starts at local 00:00 (03:00 UTC), so that Sunday has no 00:00 to 01:00.
const YearlyDstZone kMidnightGap{-3 * kHour, -2 * kHour, 10, 3 * kHour, 2, 2 * kHour};
// Summer ends at local 01:00 (Saturday 23:00 UTC), so Sunday 00:00 happens twice.
const YearlyDstZone kMidnightFold{1 * kHour, 2 * kHour, 3, 1 * kHour, 10, -1 * kHour};

struct NamedZone {
    std::string name;
    ZoneOffsetAt zone;
};

// In these zones each local midnight exists, so it can be read back exactly. Central Europe
// changes later in the night, and in the fold zone midnight comes twice but is never missing.
// kMidnightGap is left out because one midnight a year has no instant there.
std::vector<NamedZone> zonesWithoutMidnightGap() {
    std::vector<NamedZone> zones;
    for (int hours = -12; hours <= 14; ++hours) {
        zones.push_back({"UTC" + std::to_string(hours), fixedZone(hours * kHour)});
    }
    // For zones west of UTC the minutes are subtracted too: -9 hours - 30 minutes is -570 minutes,
    // not -510.
    for (std::int64_t offset : {-9 * kHour - 30 * kMinute, -3 * kHour - 30 * kMinute,
                                3 * kHour + 30 * kMinute, 5 * kHour + 30 * kMinute,
                                5 * kHour + 45 * kMinute, 8 * kHour + 45 * kMinute,
                                9 * kHour + 30 * kMinute, 12 * kHour + 45 * kMinute}) {
        zones.push_back({"minutes " + std::to_string(offset / kMinute), fixedZone(offset)});
    }
    zones.push_back({"central Europe", kCentralEurope});
    zones.push_back({"fold at midnight", kMidnightFold});
    return zones;
}

std::vector<DateValue> midnightsToCheck() {
    std::vector<DateValue> days;
    // The loop covers four whole years, 1461 days with the leap day of 2024, so it meets each
    // yearly change of the zones four times.
    for (std::int64_t ticks = ticksFromCivil(2023, 1, 1); ticks < ticksFromCivil(2027, 1, 1);
         ticks += kTicksPerDay) {
        days.push_back({ticks, DateKind::Local});
    }
    // The edges are the two ends of the calendar, where taking off an offset can leave its range,
    // and dates next to the century leap-year rules.
    for (DateValue edge : {localMidnight(1, 1, 1), localMidnight(1, 1, 2),
                           localMidnight(1900, 3, 1), localMidnight(2000, 2, 29),
                           localMidnight(9999, 12, 31)}) {
        days.push_back(edge);
    }
    return days;
}

TEST(DateCode, MatchesSavedCodes) {
    EXPECT_EQ(encodeDate({ticksFromCivil(2017, 11, 4), DateKind::Unspecified}, {}),
              636453504000000000);
    const DateValue may1 = localMidnight(2024, 5, 1);
    ASSERT_EQ(may1.ticks, 638501184000000000);
    // Local 00:00 at +9 is nine hours earlier in UTC: 638501184000000000 - 324000000000 =
    // 638500860000000000. Adding the lowest 64-bit value sets the top bit and gives the negative
    // code.
    EXPECT_EQ(encodeDate(may1, fixedZone(9 * kHour)), -8584871176854775808);
    EXPECT_EQ(decodeDate(-8584871176854775808, fixedZone(9 * kHour)), may1);
}

// An empty zone is passed in both directions, so these kinds have to be handled without asking for
// an offset.
TEST(DateCode, ZonelessAndUtcKeepTheirTicksAndKind) {
    const std::int64_t ticks = ticksFromCivil(2017, 11, 4, 13, 5, 9);
    for (DateKind kind : {DateKind::Unspecified, DateKind::Utc}) {
        const DateValue date{ticks, kind};
        const std::int64_t code = encodeDate(date, {});
        // Clearing bit 62 takes off the UTC mark and changes nothing for an unspecified date, so
        // one check serves both kinds.
        EXPECT_EQ(code & ~kWrap, ticks);
        EXPECT_EQ(decodeDate(code, {}), date);
    }
}

TEST(DateCode, LocalMidnightRoundTripsInItsOwnZone) {
    const std::vector<DateValue> days = midnightsToCheck();
    for (const NamedZone& named : zonesWithoutMidnightGap()) {
        SCOPED_TRACE(named.name);
        for (const DateValue& day : days) {
            const std::int64_t code = encodeDate(day, named.zone);
            // The top bit that marks a local date is also the sign, so a local code must be
            // negative. The assertions end the test at the first bad pair, as 37 zones times 1466
            // days could otherwise flood the report.
            ASSERT_LT(code, 0) << formatDateText(day);
            ASSERT_EQ(decodeDate(code, named.zone), day) << formatDateText(day);
        }
    }
}

TEST(DateCode, WallClockTimesAroundCentralEuropeChanges) {
    struct Case {
        CivilTime local;
        std::int64_t expectedOffset;
    };
    // Each change is tested just before, inside and at the end of the odd hour. Where a wall-clock
    // time is missing or comes twice, the standard offset decides.
    const Case cases[] = {
        {{2024, 1, 15, 0, 0, 0}, 1 * kHour},
        {{2024, 7, 1, 0, 0, 0}, 2 * kHour},
        {{2024, 3, 31, 1, 59, 59}, 1 * kHour},
        {{2024, 3, 31, 2, 30, 0}, 1 * kHour},  // gap: standard offset
        {{2024, 3, 31, 3, 0, 0}, 2 * kHour},
        {{2024, 10, 27, 1, 59, 59}, 2 * kHour},
        {{2024, 10, 27, 2, 30, 0}, 1 * kHour},  // fold: standard offset
        {{2024, 10, 27, 3, 0, 0}, 1 * kHour},
    };
    for (const Case& c : cases) {
        const DateValue local{ticksFromCivil(c.local.year, c.local.month, c.local.day, c.local.hour,
                                             c.local.minute, c.local.second),
                              DateKind::Local};
        SCOPED_TRACE(formatDateText(local));
        const std::int64_t utc = local.ticks - c.expectedOffset;
        EXPECT_EQ(encodeDate(local, kCentralEurope), utc + std::numeric_limits<std::int64_t>::min());
    }
    // The missing 2:30 is saved with the standard offset as 1:30 UTC. The change was at 1:00 UTC,
    // so reading adds the summer offset of two hours and gives 3:30.
    const DateValue inGap{ticksFromCivil(2024, 3, 31, 2, 30), DateKind::Local};
    EXPECT_EQ(formatDateText(*decodeDate(encodeDate(inGap, kCentralEurope), kCentralEurope)),
              "2024/03/31 3:30:00");
}

// Local 00:00 is either 22:00 UTC with the summer offset or 23:00 UTC with the standard one, and
// the zone changes exactly at 23:00 UTC. The code has to hold the later instant.
TEST(DateCode, MidnightInFoldIsSavedWithStandardOffset) {
    const DateValue sunday = localMidnight(2024, 10, 27);
    // Both readings of that 00:00 exist.
    ASSERT_EQ(kMidnightFold(sunday.ticks - 2 * kHour), 2 * kHour);
    ASSERT_EQ(kMidnightFold(sunday.ticks - 1 * kHour), 1 * kHour);
    EXPECT_EQ(encodeDate(sunday, kMidnightFold),
              sunday.ticks - 1 * kHour + std::numeric_limits<std::int64_t>::min());
}

// On the Sunday summer time starts there is no local 00:00. The saved code is
// read back as 01:00, the first moment of that date, so tick equality does not
// call it the same day as the date's 00:00: the login check has to allow for it.
TEST(DateCode, MidnightInGapReadsBackAsFirstMomentOfThatDate) {
    for (const DateValue& day : midnightsToCheck()) {
        const bool inGap = day.ticks == lastSundayOf(civilFromTicks(day.ticks).year, 10);
        const std::optional<DateValue> read = decodeDate(encodeDate(day, kMidnightGap), kMidnightGap);
        ASSERT_TRUE(read) << formatDateText(day);
        if (inGap) {
            // The missing 00:00 is saved at -3 as 03:00 UTC, the very tick summer starts, and is
            // read at -2 as 01:00. The first 11 characters are the date and the space after it.
            EXPECT_EQ(formatDateText(*read), formatDateText(day).substr(0, 11) + "1:00:00");
            EXPECT_FALSE(sameDay(*read, day));
        } else {
            EXPECT_EQ(*read, day) << formatDateText(day);
        }
    }
}

// The code fixes an instant, not a calendar date. A midnight saved at +9 and read at +10 becomes
// 01:00, and read at +1 it becomes 16:00 of the day before.
TEST(DateCode, ReadingInAnotherZoneIsNotTheSameDay) {
    struct Case {
        const char* name;
        ZoneOffsetAt saved;
        ZoneOffsetAt read;
    };
    const Case cases[] = {
        {"+9 to +10", fixedZone(9 * kHour), fixedZone(10 * kHour)},
        {"+9 to +1", fixedZone(9 * kHour), fixedZone(1 * kHour)},
        {"-5 to +5:45", fixedZone(-5 * kHour), fixedZone(5 * kHour + 45 * kMinute)},
        {"central Europe to +9", kCentralEurope, fixedZone(9 * kHour)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A winter and a summer day are used because central Europe is eight hours from +9 in
        // January and seven in July; neither may land on midnight again.
        for (const DateValue& day : {localMidnight(2024, 1, 15), localMidnight(2024, 7, 1)}) {
            const std::optional<DateValue> read = decodeDate(encodeDate(day, c.saved), c.read);
            ASSERT_TRUE(read);
            EXPECT_FALSE(sameDay(*read, day)) << formatDateText(*read);
        }
    }
}

// A single tick makes two values different days, so the comparison is of use only for dates that
// are both at midnight. The kind plays no part.
TEST(DateCode, SameDayComparesTicksOnly) {
    const std::int64_t ticks = ticksFromCivil(2024, 5, 1);
    EXPECT_TRUE(sameDay({ticks, DateKind::Local}, {ticks, DateKind::Utc}));
    EXPECT_FALSE(sameDay({ticks, DateKind::Local}, {ticks + 1, DateKind::Local}));
}

// At +9 the instant is -324000000000 ticks, before the calendar starts. It is stored as kWrap
// minus that amount below the top bit, and decoding must undo the wrap to reach tick 0 again.
TEST(DateCode, YearOneMidnightEastOfUtcWrapsItsInstant) {
    const DateValue yearOne = localMidnight(1, 1, 1);
    EXPECT_EQ(encodeDate(yearOne, fixedZone(9 * kHour)), -4611686342427387904);
    EXPECT_EQ(encodeDate(yearOne, fixedZone(5 * kHour + 45 * kMinute)), -4611686225427387904);
    EXPECT_EQ(decodeDate(-4611686342427387904, fixedZone(9 * kHour)), yearOne);
}

// Decoding codes with the local bit set, read in a zone that also checks it is
// asked about the calendar's range only, with its own offsets at either end.
class LocalCodeDecode : public ::testing::Test {
protected:
    // For bits that are not negative, adding the lowest 64-bit value is the same as setting the
    // top bit, and it can't overflow.
    static std::int64_t code(std::int64_t utcBits) {
        return utcBits + std::numeric_limits<std::int64_t>::min();
    }
    std::optional<DateValue> decode(std::int64_t utcBits) const {
        return decodeDate(code(utcBits), zone);
    }

    // A test sets these before it decodes. The zone reads them through the fixture at each call,
    // so a later change takes effect at once.
    std::int64_t offsetAtStart = 0;
    std::int64_t offsetAtEnd = 0;
    // Only the first and the last day of the calendar have an offset of their own; elsewhere it is
    // 0. The two expectations fail the test if the decoder asks about an instant outside the
    // calendar, so it has to bring such an instant to the nearest end first.
    ZoneOffsetAt zone = [this](std::int64_t utcTicks) {
        EXPECT_GE(utcTicks, 0);
        EXPECT_LE(utcTicks, kMaxTicks);
        return utcTicks < kTicksPerDay ? offsetAtStart
               : utcTicks > kMaxTicks - kTicksPerDay ? offsetAtEnd
                                                     : 0;
    };
};

// kWrap - 9 hours stands for nine hours before year one, and the +9 offset brings it to tick 0.
// kWrap - 1 is one tick before the start and becomes 9 hours - 1.
TEST_F(LocalCodeDecode, WrappedInstantUsesOffsetAtYearOne) {
    offsetAtStart = 9 * kHour;
    EXPECT_EQ(decode(kWrap - 9 * kHour), (DateValue{0, DateKind::Local}));
    EXPECT_EQ(decode(kWrap - 1), (DateValue{9 * kHour - 1, DateKind::Local}));
}

// With an offset of 0 the wall-clock time stays negative and one day is added: -1 becomes the last
// tick of the first day, and -(one day) + 1 becomes tick 1.
TEST_F(LocalCodeDecode, NegativeWallClockTimeMovesOneDayLater) {
    EXPECT_EQ(decode(kWrap - 1), (DateValue{kTicksPerDay - 1, DateKind::Local}));
    EXPECT_EQ(decode(kWrap - kTicksPerDay + 1), (DateValue{1, DateKind::Local}));
}

// An instant beyond the calendar is still valid if the offset brings the wall-clock time back
// inside: the end plus one hour, at -2 hours, is one hour before the end.
TEST_F(LocalCodeDecode, InstantsPastTheEndUseOffsetAtTheEnd) {
    offsetAtEnd = -2 * kHour;
    EXPECT_EQ(decode(kMaxTicks), (DateValue{kMaxTicks - 2 * kHour, DateKind::Local}));
    EXPECT_EQ(decode(kMaxTicks + 1 * kHour), (DateValue{kMaxTicks - 1 * kHour, DateKind::Local}));
    // One tick more would be read as a wrapped instant, so wrapping starts less than one day below
    // kWrap.
    EXPECT_EQ(decode(kWrap - kTicksPerDay), std::nullopt);  // not wrapped: far past the end
}

// Unlike a time before the start, one past the end isn't moved by a day. The last tick is accepted
// with an offset of 0, and an offset of a single tick is enough for no result.
TEST_F(LocalCodeDecode, WallClockTimePastTheEndIsAnError) {
    EXPECT_EQ(decode(kMaxTicks), (DateValue{kMaxTicks, DateKind::Local}));
    offsetAtEnd = 1;
    EXPECT_EQ(decode(kMaxTicks), std::nullopt);
}

// With both top bits set, the local bit decides and bit 62 is dropped instead of marking UTC. The
// instant lies in mid-calendar, where the zone's offset is 0, so the wall-clock ticks equal the
// UTC ticks.
TEST_F(LocalCodeDecode, KindBitsElevenReadAsLocal) {
    const std::int64_t utc = ticksFromCivil(2024, 4, 30, 15);
    EXPECT_EQ(decodeDate(code(utc) | kWrap, zone), decode(utc));
    EXPECT_EQ(decodeDate(code(utc) | kWrap, zone), (DateValue{utc, DateKind::Local}));
}

// Wrapping belongs to local codes alone: kWrap - 1 is no negative instant here but a tick count
// far past the end. For UTC codes the limit applies to what is left after bit 62 is taken off.
TEST(DateCode, ZonelessTicksPastTheEndAreAnError) {
    struct Case {
        std::int64_t code;
        std::optional<DateValue> expected;
    };
    const Case cases[] = {
        {kMaxTicks, DateValue{kMaxTicks, DateKind::Unspecified}},
        {kMaxTicks + 1, std::nullopt},
        {kWrap - 1, std::nullopt},
        {kWrap | kMaxTicks, DateValue{kMaxTicks, DateKind::Utc}},
        {kWrap | (kMaxTicks + 1), std::nullopt},
        {std::numeric_limits<std::int64_t>::max(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeDate(c.code, fixedZone(0)), c.expected) << c.code;
    }
}

// The whole 64-bit range is accepted and one step beyond either end is refused. Nothing is
// trimmed, a plus sign isn't allowed, and the last case carries its length so that the zero byte
// counts as a stray character.
TEST(DateCodeText, ParsesOnlyPlainDecimalIntegers) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"-8584871176854775808", -8584871176854775808},
        {"636453504000000000", 636453504000000000},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12a", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"\xef\xbc\x90", std::nullopt},              // fullwidth zero
        {"\xef\xbc\x91\xef\xbc\x92", std::nullopt},  // fullwidth 12
        {"\xe4\xb8\x80\xe4\xba\x8c", std::nullopt},  // kanji 1 2
        {std::string("1\0", 2), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDateCode(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The lowest value matters because it has no positive counterpart in 64 bits, so handling the
// digits first and the sign afterwards would overflow.
TEST(DateCodeText, FormatReadsBackUnchanged) {
    for (std::int64_t code : {std::int64_t{0}, std::int64_t{-8584871176854775808},
                              std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(parseDateCode(formatDateCode(code)), code);
    }
    EXPECT_EQ(formatDateCode(-8584871176854775808), "-8584871176854775808");
}

TEST(CivilTime, ConvertsAtCalendarEdges) {
    struct Case {
        CivilTime civil;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 0}, kTicksPerDay},
        {{1, 12, 31, 0, 0, 0}, 364 * kTicksPerDay},  // year 1 is not a leap year
        {{1970, 1, 1, 0, 0, 0}, kUnixEpochTicks},
        {{2017, 11, 4, 0, 0, 0}, 636453504000000000},
        {{2024, 5, 1, 0, 0, 0}, 638501184000000000},
        {{9999, 12, 31, 23, 59, 59}, kMaxTicks - (kTicksPerSecond - 1)},
    };
    for (const Case& c : cases) {
        const CivilTime& t = c.civil;
        EXPECT_EQ(ticksFromCivil(t.year, t.month, t.day, t.hour, t.minute, t.second), c.ticks);
        // Each case is converted back as well, so an error made in one direction can't hide behind
        // its expected value.
        EXPECT_EQ(civilFromTicks(c.ticks), t) << c.ticks;
    }
    // kMaxTicks is the last tick of the last second. The fraction of a second is dropped, so it
    // must not roll over into year 10000.
    EXPECT_EQ(civilFromTicks(kMaxTicks), (CivilTime{9999, 12, 31, 23, 59, 59}));
}

TEST(CivilTime, LeapYearRules) {
    struct Case {
        int year;
        bool hasLeapDay;
    };
    for (const Case c : {Case{1900, false}, Case{2000, true}, Case{2023, false},
                         Case{2024, true}, Case{2100, false}, Case{2400, true}}) {
        const std::int64_t feb28 = ticksFromCivil(c.year, 2, 28);
        const std::int64_t march1 = ticksFromCivil(c.year, 3, 1);
        // The distance from 28 February to 1 March is two days in a leap year and one otherwise.
        // Of the century years only those divisible by 400 have the extra day: 2000 and 2400, but
        // not 1900 or 2100.
        EXPECT_EQ(march1 - feb28, (c.hasLeapDay ? 2 : 1) * kTicksPerDay) << c.year;
        if (c.hasLeapDay) {
            EXPECT_EQ(civilFromTicks(feb28 + kTicksPerDay), (CivilTime{c.year, 2, 29}));
        } else {
            EXPECT_EQ(civilFromTicks(feb28 + kTicksPerDay), (CivilTime{c.year, 3, 1}));
        }
    }
}

TEST(CivilTime, FormatsDebugText) {
    struct Case {
        std::int64_t ticks;
        const char* text;
    };
    // The hour has no leading zero while the other parts are padded. One tick short of 13:05:10
    // still prints as 13:05:09, so fractions are cut off, not rounded.
    const Case cases[] = {
        {ticksFromCivil(2024, 5, 1), "2024/05/01 0:00:00"},
        {0, "0001/01/01 0:00:00"},
        {ticksFromCivil(2017, 11, 4, 13, 5, 9) + kTicksPerSecond - 1, "2017/11/04 13:05:09"},
        {kMaxTicks, "9999/12/31 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDateText({c.ticks, DateKind::Local}), c.text);
    }
}

// A clock with a single offset change at changeAt, given in seconds since 1970. The new offset
// applies from that second on, and setting both offsets alike makes a fixed zone.
class FakeClock : public engine::DeviceClock {
public:
    std::int64_t nowUtcSeconds() const override { return now; }
    std::int32_t utcOffsetSecondsAt(std::int64_t utcSeconds) const override {
        return utcSeconds >= changeAt ? offsetAfter : offsetBefore;
    }

    std::int64_t now = 0;
    std::int64_t changeAt = 0;
    std::int32_t offsetBefore = 0;
    std::int32_t offsetAfter = 0;
};

std::int64_t unixSeconds(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0) {
    // The division is exact, also for times before 1970, because civil times are whole seconds.
    return (ticksFromCivil(year, month, day, hour, minute, second) - kUnixEpochTicks) /
           kTicksPerSecond;
}

TEST(DeviceClockAdapter, ZoneAsksAboutTheWholeSecondAtOrBefore) {
    FakeClock clock;
    clock.offsetBefore = 0;
    clock.offsetAfter = 3600;
    // The zone is made once and changeAt is altered afterwards, so it has to ask the clock on each
    // call and the clock must outlive it.
    const ZoneOffsetAt zone = zoneOf(clock);
    for (std::int64_t changeAt : {std::int64_t{0}, std::int64_t{-10}, unixSeconds(2024, 3, 31, 1)}) {
        clock.changeAt = changeAt;
        const std::int64_t changeTicks = changeAt * kTicksPerSecond + kUnixEpochTicks;
        // One tick before the change belongs to the second before it. Dividing with truncation
        // towards zero would turn that tick into the second of the change itself for changeAt 0
        // and -10, so the adapter has to round down.
        EXPECT_EQ(zone(changeTicks - 1), 0);
        EXPECT_EQ(zone(changeTicks), kHour);
    }
}

// At +9, 14:59:59 UTC is 23:59:59 on the same date and 15:00 is midnight of the next. The last
// check takes the clock through to the code that MatchesSavedCodes expects for 1 May.
TEST(DeviceClockAdapter, TodayIsTheLocalDateAtMidnight) {
    FakeClock clock;
    clock.offsetBefore = clock.offsetAfter = 9 * 3600;
    clock.now = unixSeconds(2024, 4, 30, 14, 59, 59);
    EXPECT_EQ(localToday(clock), localMidnight(2024, 4, 30));
    clock.now = unixSeconds(2024, 4, 30, 15);
    EXPECT_EQ(localToday(clock), localMidnight(2024, 5, 1));
    EXPECT_EQ(encodeDate(localToday(clock), zoneOf(clock)), -8584871176854775808);
}

// Turning these extreme seconds into ticks, or adding the offset to them, would overflow 64 bits.
// The time therefore has to be limited before the arithmetic, and the result is the first or the
// last date of the calendar.
TEST(DeviceClockAdapter, TodayStaysInsideTheCalendar) {
    FakeClock clock;
    clock.offsetBefore = clock.offsetAfter = -14 * 3600;
    clock.now = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(localToday(clock), localMidnight(1, 1, 1));
    clock.offsetBefore = clock.offsetAfter = 14 * 3600;
    clock.now = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(localToday(clock), localMidnight(9999, 12, 31));
}

}  // namespace
}  // namespace trainride
