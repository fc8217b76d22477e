/*
 * Checks how MyUtils formats durations, clock times and dates, parses them back, and measures
 * differences between them. The fixture installs a fake wall clock that stands at a fixed start,
 * so whatever means "now" has an exact expected value and time passes only when a test advances
 * the clock. Pure formatting is checked through tables of cases, while parsing, elapsed time and
 * weekdays are compared with start or with dates built by fromCivil. Each test begins and ends
 * with the engine's statics reset, so terms or a clock set by one test do not reach the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/statics.hpp"
#include "engine/text/localization_table.hpp"
#include "game/util/MyUtils.hpp"
#include "tests/game/util/LogCaptureSupport.hpp"

using eng::DateTime;

namespace {
class MyUtilsTime : public ::testing::Test {
protected:
    // Must stay declared before clock: members are initialised in order of declaration, and the
    // clock is built from this value.
    const DateTime start = DateTime::fromCivil(2024, 3, 5, 7, 8, 9);
    std::shared_ptr<eng::FakeWallClock> clock = std::make_shared<eng::FakeWallClock>(start);
    // The statics are reset first and the clock installed afterwards, so the test body starts from
    // fresh state with the fake time already in place.
    void SetUp() override {
        eng::Statics::resetAll();
        eng::WallClock::install(clock);
    }
    void TearDown() override {
        // Takes the fake clock out again, so code that runs after this test does not read a
        // stopped time.
        eng::WallClock::install(nullptr);
        eng::Statics::resetAll();
    }
};
}  // namespace

TEST_F(MyUtilsTime, CountdownTexts) {
    struct Case {
        int seconds;
        bool skipSeconds;
        const char* text;
    };
    // Hours do not roll over into days: 93784 is 26 * 3600 + 3 * 60 + 4, hence "26:03:04". The
    // leading unit is not padded, the later ones have two digits. Skipping seconds cuts them off
    // without rounding, so 59 becomes "0", and "1:01" then means hours and minutes.
    const Case cases[] = {
        {0, false, "0:00"},       {59, false, "0:59"},       {605, false, "10:05"},
        {3599, false, "59:59"},   {3600, false, "1:00:00"},  {93784, false, "26:03:04"},
        {59, true, "0"},          {3661, true, "1:01"},      {93784, true, "26:03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtils::getTimeStringShort(c.seconds, c.skipSeconds), c.text) << c.seconds << " " << c.skipSeconds;
}

TEST_F(MyUtilsTime, DurationTexts) {
    struct Case {
        int seconds;
        bool skipSeconds;
        bool skipDays;
        const char* text;
    };
    // Units that are zero are left out, but the seconds are kept unless skipped: 86400 gives "1d
    // 0s". Without a day part the text starts with a space, as in " 1h 0s". Under a minute the
    // seconds appear even when they are to be skipped, then without that space, as "59s". Skipping
    // days moves them into the hours, so 172800 gives " 48h 0s".
    const Case cases[] = {
        {93784, false, false, "1d 2h 3m 4s"},
        {86400, false, false, "1d 0s"},
        {3600, false, false, " 1h 0s"},
        {61, false, false, " 1m 1s"},
        {0, false, false, " 0s"},
        {59, true, false, "59s"},
        {3660, true, false, " 1h 1m"},
        {93784, true, false, "1d 2h 3m"},
        {86400, true, false, "1d"},
        {93784, false, true, " 26h 3m 4s"},
        {172800, false, true, " 48h 0s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtils::getTimeString(c.seconds, c.skipSeconds, c.skipDays), c.text)
            << c.seconds << " " << c.skipSeconds << " " << c.skipDays;
}

TEST_F(MyUtilsTime, ClockTexts) {
    struct Case {
        int seconds;
        bool format24H;
        bool skipSecond;
        const char* text;
    };
    const int h = 3600, m = 60;
    // In the 12-hour form the place of the marker depends on the seconds: with them it comes first
    // ("PM 11:00:05"), without them it follows the minutes and leaves a trailing space ("1:00PM
    // "). Noon already counts as PM and keeps its 12, while 13 becomes 1.
    const Case cases[] = {
        {13 * h, true, false, "13:00:00"},
        {9 * h + 5 * m, true, true, "9:05"},
        {0, true, false, "0:00:00"},
        {86400 + h + 2 * m + 3, true, false, "1:02:03"},  // the time of day only
        {9 * h + 5 * m, false, true, "9:05AM "},
        {30 * m, false, true, "0:30AM "},
        {12 * h + 30 * m, false, true, "12:30PM "},
        {13 * h, false, true, "1:00PM "},
        {11 * h + 59 * m + 59, false, false, "AM 11:59:59"},
        {12 * h, false, false, "PM 12:00:00"},
        {23 * h + 5, false, false, "PM 11:00:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtils::getClockTimeString(c.seconds, c.format24H, c.skipSecond), c.text)
            << c.seconds << " " << c.format24H << " " << c.skipSecond;
}

TEST_F(MyUtilsTime, TimeAgoPicksTheLargestWholeUnit) {
    // Created before the terms are set, so that the final loop also sees lines logged during the
    // set-up.
    UtilLogCapture capture;
    eng::LocalizationTable::instance().setTerms("en", {{"S_DAYS", "{[0]} days"},
                                                       {"S_HOURS", "{[0]} hours"},
                                                       {"S_MINUTES", "{[0]} minutes"},
                                                       {"S_SECONDS", "{[0]} seconds"},
                                                       {"S_AGO_SUFFIX", "ago"}});
    eng::LocalizationTable::instance().setLanguage("en");
    struct Case {
        int seconds;
        const char* text;
    };
    // One unit is shown and the rest is cut off, not rounded: 86399 is a second short of a day and
    // still reads "23 hours ago". The cases sit on both sides of each change of unit.
    const Case cases[] = {
        {0, "0 seconds ago"},      {59, "59 seconds ago"}, {60, "1 minutes ago"},
        {3599, "59 minutes ago"},  {3600, "1 hours ago"},  {86399, "23 hours ago"},
        {86400, "1 days ago"},     {3 * 86400 + 5, "3 days ago"},
    };
    for (const auto& c : cases) EXPECT_EQ(MyUtils::getTimeSinceString(c.seconds), c.text) << c.seconds;
    // Every key was found (creating the localisation manager may log an info line).
    for (const auto& line : capture.lines) EXPECT_EQ(line.first, eng::Log::Info) << line.second;
}

TEST_F(MyUtilsTime, TimestampTextsOfADate) {
    EXPECT_EQ(MyUtils::getTimestamp(start), "2024-03-05 07:08:09");
    EXPECT_EQ(MyUtils::getTimestampWithFloat(start.addSeconds(0.042)), "2024-03-05 07:08:09.042");
    EXPECT_EQ(MyUtils::getTimestampDate(start), "2024-03-05");
    EXPECT_EQ(MyUtils::getTimestamp(start, "HH:mm dd.MM.yyyy"), "07:08 05.03.2024");
    // Half a second later getNow still shows second 09, because its format has no fraction, while
    // getNowWithFloat shows ".500".
    clock->advance(0.5);
    EXPECT_EQ(MyUtils::getNowDate(), start.addSeconds(0.5));
    EXPECT_EQ(MyUtils::getNow(), "2024-03-05 07:08:09");
    EXPECT_EQ(MyUtils::getNowWithFloat(), "2024-03-05 07:08:09.500");
    EXPECT_EQ(MyUtils::getNow("yyyyMMdd"), "20240305");
}

TEST_F(MyUtilsTime, ParsingReadsExactTextsAndFallsBackToTheMinimumDate) {
    EXPECT_EQ(MyUtils::parseTimestamp("2024-03-05 07:08:09"), start);
    // Fields that the pattern does not name fall back to midnight.
    EXPECT_EQ(MyUtils::parseTimestamp("05/03/2024", "dd/MM/yyyy"), DateTime::fromCivil(2024, 3, 5));
    EXPECT_EQ(MyUtils::parseTimestampDate("2024-03-05"), DateTime::fromCivil(2024, 3, 5));
    // The whole text must fit the pattern: a day that does not exist, a missing time part and
    // extra milliseconds are all refused. An empty string counts as unreadable and gives the
    // minimum date, unlike a missing text, which gives now.
    for (const char* bad : {"2024-02-30 00:00:00", "not a time", "", "2024-03-05", "2024-03-05 07:08:09.000"})
        EXPECT_EQ(MyUtils::parseTimestamp(bad), DateTime::min()) << bad;
    EXPECT_EQ(MyUtils::parseTimestampDate("2024-3-5"), DateTime::min());
    EXPECT_EQ(MyUtils::parseTimestampDate("2024-03-05 07:08:09"), DateTime::min());
    // A missing text reads as now.
    EXPECT_EQ(MyUtils::parseTimestamp(nullptr), start);
    EXPECT_EQ(MyUtils::parseTimestamp(std::optional<std::string>()), start);
    EXPECT_EQ(MyUtils::parseTimestampDate(nullptr), start);
    // A null held in a const char* has a different type from the nullptr literal and may pick
    // another overload, so both are checked.
    const char* noText = nullptr;
    EXPECT_EQ(MyUtils::parseTimestamp(noText), start);
    EXPECT_EQ(MyUtils::parseTimestampDate(noText), start);
    EXPECT_EQ(MyUtils::parseTimestamp(std::string("2024-03-05 07:08:09")), start);
    EXPECT_EQ(MyUtils::parseTimestamp(std::optional<std::string>("2024-03-06 00:00:00")),
              DateTime::fromCivil(2024, 3, 6));
}

TEST_F(MyUtilsTime, DifferencesTruncateTowardZeroAndClampTo32Bits) {
    struct Case {
        DateTime from;
        DateTime to;
        int seconds;
        int milliseconds;
    };
    const DateTime a = start;
    // The sign follows to minus from. Thirty days are 2,592,000 seconds, which fits an int, but
    // 2,592,000,000 milliseconds exceeds INT_MAX (2,147,483,647), so only the latter clamps.
    // Rounding down instead of truncating would turn -1.9 seconds into -2.
    const Case cases[] = {
        {a, a.addSeconds(1.9), 1, 1900},
        {a, a.addSeconds(-1.9), -1, -1900},
        {a, a.addTicks(15'000), 0, 1},    // 1.5 ms
        {a, a.addTicks(-15'000), 0, -1},
        {a, a.addSeconds(30.0 * 86400), 30 * 86400, INT_MAX},
        {a, a.addSeconds(-30.0 * 86400), -30 * 86400, INT_MIN},
        {DateTime::min(), a, INT_MAX, INT_MAX},
        {a, DateTime::min(), INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.format("yyyy-MM-dd HH:mm:ss.fff") + " -> " + c.to.format("yyyy-MM-dd HH:mm:ss.fff"));
        EXPECT_EQ(MyUtils::getDiffSeconds(c.from, c.to), c.seconds);
        EXPECT_EQ(MyUtils::getDiffMilliSeconds(c.from, c.to), c.milliseconds);
    }
}

TEST_F(MyUtilsTime, ElapsedTimeIsMeasuredAgainstTheWallClock) {
    // Elapsed time is now minus the given time, so a moment 2.5 seconds ahead gives -2 below. The
    // millisecond variant returns a floating-point value and keeps its fraction, 1.5.
    EXPECT_EQ(MyUtils::getElapsedSeconds(start.addSeconds(-90.7)), 90);
    EXPECT_EQ(MyUtils::getElapsedSeconds(start.addSeconds(2.5)), -2);
    EXPECT_DOUBLE_EQ(MyUtils::getElapsedMilliSeconds(start.addTicks(-15'000)), 1.5);
    // A stored time that did not parse is "very long ago".
    EXPECT_EQ(MyUtils::getElapsedSeconds(MyUtils::parseTimestamp("garbage")), INT_MAX);
    clock->advance(10);
    EXPECT_EQ(MyUtils::getElapsedSeconds(start), 10);
}

TEST_F(MyUtilsTime, CalendarDaysCompareByTheirMidnights) {
    // Writing only the date and reading it back drops the time of day, which works because both
    // calls use the same date format.
    auto midnight = [](DateTime t) { return MyUtils::parseTimestampDate(MyUtils::getTimestampDate(t)); };
    DateTime lateEvening = DateTime::fromCivil(2024, 3, 5, 23, 59, 59);
    DateTime earlyMorning = DateTime::fromCivil(2024, 3, 6, 0, 0, 1);
    // The two moments are two seconds apart, yet their midnights differ by a full day, 86400
    // seconds.
    EXPECT_EQ(MyUtils::getDiffSeconds(midnight(lateEvening), midnight(earlyMorning)), 86400);
    EXPECT_EQ(MyUtils::getDiffSeconds(midnight(start), midnight(lateEvening)), 0);
}

TEST_F(MyUtilsTime, IncrementingByANegativeCountGivesNow) {
    const DateTime dt = DateTime::fromCivil(2020, 1, 1);
    // A negative count does not step back from dt; dt is ignored and the clock's time is returned.
    // Zero returns dt unchanged.
    EXPECT_EQ(MyUtils::incrDateTime(dt, -1), start);
    EXPECT_EQ(MyUtils::incrDateTime(dt, 0), dt);
    EXPECT_EQ(MyUtils::incrDateTime(dt, 90), DateTime::fromCivil(2020, 1, 1, 0, 1, 30));
}

TEST_F(MyUtilsTime, WeekdayFollowsTheDevicesLocalTime) {
    EXPECT_EQ(MyUtils::getNowWeekday(), 2);  // Tuesday in UTC
    // Eight hours before 07:08 on 5 March is 23:08 on 4 March, so the weekday drops from 2 to 1
    // although the clock itself has not moved.
    clock->setLocalOffset(-8 * 3600.0);      // still Monday evening there
    EXPECT_EQ(MyUtils::getNowWeekday(), 1);
}
