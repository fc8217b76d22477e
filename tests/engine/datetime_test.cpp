/*
 * Checks how a calendar time is formatted, parsed, shifted and given a weekday, and how a fake
 * clock supplies it. Exact parsing reports failure through an empty optional, whereas the default
 * parse returns the earliest time instead. Arithmetic never leaves the range between min and max:
 * it stops at the nearer end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/time/datetime.hpp"

using eng::DateTime;

TEST(DateTimeText, FormatsEveryFieldZeroPadded) {
    // Each field after the year has fewer digits than its place in the pattern, so missing padding
    // would show; 42 milliseconds must come out as 042, not 42 or 420.
    auto t = DateTime::fromCivil(2024, 3, 5, 7, 8, 9, 42);
    EXPECT_EQ(t.format(), "2024-03-05 07:08:09");
    EXPECT_EQ(t.format("yyyy-MM-dd HH:mm:ss.fff"), "2024-03-05 07:08:09.042");
    // Pattern letters depend on case, MM being the month and mm the minute, and characters that
    // are not field letters, such as those of "at", are copied through.
    EXPECT_EQ(t.format("dd/MM/yyyy at HH.mm"), "05/03/2024 at 07.08");
    EXPECT_EQ(DateTime::min().format(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::max().format("yyyy-MM-dd HH:mm:ss.fff"), "9999-12-31 23:59:59.999");
}

TEST(DateTimeText, ExactParsingAcceptsOnlyTheWholePattern) {
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<DateTime> expected;
    };
    const auto day = DateTime::fromCivil(2024, 3, 5, 7, 8, 9);
    // Digits in the right places are not enough, the date must exist too: 29 February passes for
    // 2024, a leap year, and fails for 2023. Spaces or other text around a match are refused, not
    // skipped.
    const Case cases[] = {
        {"2024-03-05 07:08:09", "yyyy-MM-dd HH:mm:ss", day},
        {"2024-03-05 07:08:09.042", "yyyy-MM-dd HH:mm:ss.fff", DateTime::fromCivil(2024, 3, 5, 7, 8, 9, 42)},
        {"2024-03-05", "yyyy-MM-dd", DateTime::fromCivil(2024, 3, 5)},
        {"2024-02-29", "yyyy-MM-dd", DateTime::fromCivil(2024, 2, 29)},
        {"9999-12-31 23:59:59", "yyyy-MM-dd HH:mm:ss", DateTime::fromCivil(9999, 12, 31, 23, 59, 59)},
        {"2023-02-29", "yyyy-MM-dd", std::nullopt},               // no leap day that year
        {"2024-02-30 00:00:00", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"2024-3-05 07:08:09", "yyyy-MM-dd HH:mm:ss", std::nullopt},  // one-digit month
        {"2024-03-05 7:08:09", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {" 2024-03-05 07:08:09", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"2024-03-05 07:08:09 ", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"2024-03-05 07:08:09xyz", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"2024-03-05 07:08", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"2024-03-05 24:00:00", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"2024-03-05 23:60:00", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"2024-13-01", "yyyy-MM-dd", std::nullopt},
        {"0000-01-01", "yyyy-MM-dd", std::nullopt},
        {"2024/03/05", "yyyy-MM-dd", std::nullopt},
        {"2024-03-0x", "yyyy-MM-dd", std::nullopt},
        {"", "yyyy-MM-dd", std::nullopt},
        {"garbage", "yyyy-MM-dd HH:mm:ss", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as " + c.pattern);
        EXPECT_EQ(DateTime::tryParseExact(c.text, c.pattern), c.expected);
    }
}

TEST(DateTimeText, DefaultParseAlsoTakesTheTSeparatorAndFallsBackToMin) {
    EXPECT_EQ(DateTime::parse("2024-03-05T07:08:09"), DateTime::fromCivil(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(DateTime::parse("2024-03-05 07:08:09"), DateTime::fromCivil(2024, 3, 5, 7, 8, 9));
    // The result alone can't tell a failed parse from text that really names the earliest time;
    // callers who need to know use tryParseExact.
    EXPECT_EQ(DateTime::parse("garbage"), DateTime::min());
}

TEST(DateTimeArithmetic, AddingSaturatesAtTheRangeEnds) {
    auto t = DateTime::fromCivil(2024, 3, 5);
    EXPECT_EQ(t.addSeconds(1.5).format("HH:mm:ss.fff"), "00:00:01.500");
    // 1e30 seconds is far beyond any 64-bit count, and converting such a double to an integer is
    // undefined in C++, so the clamping can't be left until after the conversion.
    EXPECT_EQ(t.addSeconds(1e30), DateTime::max());
    EXPECT_EQ(t.addSeconds(-1e30), DateTime::min());
    // NaN compares false with both range ends, so bounds checks alone would not catch it; the time
    // must stay unchanged.
    EXPECT_EQ(t.addSeconds(std::nan("")), t);
    EXPECT_EQ(DateTime::max().addTicks(1), DateTime::max());
    EXPECT_EQ(DateTime::min().addTicks(-1), DateTime::min());
    EXPECT_EQ(DateTime::min().addSeconds(-1), DateTime::min());
    EXPECT_EQ(t.addSeconds(86400).date(), DateTime::fromCivil(2024, 3, 6));
}

TEST(DateTimeArithmetic, WeekdaysOfKnownDays) {
    struct Case {
        DateTime day;
        int weekday;
    };
    // Weekdays run from 0 for Sunday to 6 for Saturday. The row at 23:59 makes sure that the time
    // of day doesn't round the day up.
    const Case cases[] = {
        {DateTime::min(), 1},                           // a Monday
        {DateTime::fromCivil(1970, 1, 1), 4},           // a Thursday
        {DateTime::fromCivil(2024, 3, 5, 23, 59), 2},   // a Tuesday, late
        {DateTime::fromCivil(2024, 3, 10), 0},          // a Sunday
        {DateTime::fromCivil(2024, 3, 9), 6},           // a Saturday
    };
    for (const auto& c : cases) EXPECT_EQ(c.day.dayOfWeek(), c.weekday) << c.day.format();
}

TEST(DateTimeClock, FakeClockSuppliesUtcAndLocalTime) {
    eng::FakeWallClock clock(DateTime::fromCivil(2024, 3, 5, 7, 8, 9));
    // The offset is in seconds and is added to UTC: 07:08:09 less eight hours is 23:08:09 on the
    // day before, so the date has to change as well.
    clock.setLocalOffset(-8 * 3600.0);
    EXPECT_EQ(clock.nowLocal().format(), "2024-03-04 23:08:09");
    clock.advance(60);
    EXPECT_EQ(clock.nowUtc().format(), "2024-03-05 07:09:09");
}
