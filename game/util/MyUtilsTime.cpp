/*
 * Reads the clock, turns date-times into texts and back, and formats second counts. The current
 * time comes through getNowDate in UTC, apart from the weekday, which is taken from local time.
 * Differences are taken in ticks, divided down to the unit and then clamped, while the duration
 * texts split plain int seconds by division and remainder.
 */
#include "game/util/MyUtilsTime.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "game/core/LocalizationManager.hpp"

namespace MyUtils {
namespace {
// Both limits are tested on the 64-bit value, since converting first would already have lost the
// high bits.
int clampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int(v);
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

eng::DateTime getNowDate() { return eng::WallClock::current().nowUtc(); }

int getNowWeekday() { return eng::WallClock::current().nowLocal().dayOfWeek(); }

eng::DateTime incrDateTime(eng::DateTime dt, double seconds) {
    // A negative count is a special case and not a step back in time: -60 does not give the minute
    // before dt.
    if (seconds < 0) return getNowDate();
    return dt.addSeconds(seconds);
}

std::string getTimestamp(eng::DateTime date) { return date.format(kTimestampFormat); }
std::string getTimestamp(eng::DateTime date, std::string_view format) { return date.format(format); }
std::string getNow() { return getTimestamp(getNowDate()); }
std::string getNow(std::string_view format) { return getTimestamp(getNowDate(), format); }
std::string getTimestampWithFloat(eng::DateTime date) { return date.format(kTimestampWithFloatFormat); }
std::string getNowWithFloat() { return getTimestampWithFloat(getNowDate()); }
std::string getTimestampDate(eng::DateTime date) { return date.format(kDateFormat); }

eng::DateTime parseTimestamp(std::string_view timestr, std::string_view format) {
    // A failed parse cannot be told apart from a text that really names the minimum date-time.
    return eng::DateTime::tryParseExact(timestr, format).value_or(eng::DateTime::min());
}
eng::DateTime parseTimestamp(std::nullptr_t, std::string_view) { return getNowDate(); }
eng::DateTime parseTimestamp(const char* timestr, std::string_view format) {
    // The pointer is tested before the view is made, because a string_view must not be built from
    // a null pointer.
    return timestr ? parseTimestamp(std::string_view(timestr), format) : getNowDate();
}
eng::DateTime parseTimestampDate(std::string_view timestr) { return parseTimestamp(timestr, kDateFormat); }
eng::DateTime parseTimestampDate(std::nullptr_t) { return parseTimestamp(nullptr, kDateFormat); }
eng::DateTime parseTimestampDate(const char* timestr) { return parseTimestamp(timestr, kDateFormat); }

// The given date goes first, so a date in the past counts positive and one in the future negative.
int getElapsedSeconds(eng::DateTime date) { return getDiffSeconds(date, getNowDate()); }

double getElapsedMilliSeconds(eng::DateTime date) {
    return double(getNowDate().ticksSince(date)) / double(eng::DateTime::kTicksPerMillisecond);
}

// Integer division truncates toward zero, as the counts require.
int getDiffSeconds(eng::DateTime date, eng::DateTime date2) {
    return clampToInt32(date2.ticksSince(date) / eng::DateTime::kTicksPerSecond);
}

int getDiffMilliSeconds(eng::DateTime date, eng::DateTime date2) {
    return clampToInt32(date2.ticksSince(date) / eng::DateTime::kTicksPerMillisecond);
}

// 3725 splits into 1, 2 and 5 and gives "1:02:05"; 65 gives "1:05". The leading unit is not
// padded, and 90000 stays at "25:00:00".
std::string getTimeStringShort(int seconds, bool bSkipSecondUnit) {
    int h = seconds / 3600;
    int m = (seconds % 3600) / 60;
    int s = seconds % 60;
    std::string text = seconds < 3600 ? std::to_string(m) : std::to_string(h) + ":" + twoDigits(m);
    if (!bSkipSecondUnit) text += ":" + twoDigits(s);
    return text;
}

// The text is built from the seconds forward, each larger unit being put in front. 93784 gives "1d
// 2h 3m 4s". Days, hours and minutes that are zero are left out, while the seconds stay even at
// zero.
std::string getTimeString(int seconds, bool bSkipSecondUnit, bool bSkipDayUnit) {
    int d = seconds / 86400;
    // The days leave the count only when they are shown; otherwise they stay in the hours, so
    // 93784 gives " 26h 3m 4s".
    if (!bSkipDayUnit) seconds %= 86400;
    int h = seconds / 3600;
    int m = (seconds % 3600) / 60;
    int s = seconds % 60;
    // With seconds skipped, a duration under a minute would leave an empty text, so 45 still gives
    // "45s", here without the leading blank.
    if (bSkipSecondUnit && d == 0 && h == 0 && m == 0) return std::to_string(s) + "s";
    std::string text = bSkipSecondUnit ? "" : " " + std::to_string(s) + "s";
    if (m > 0) text = " " + std::to_string(m) + "m" + text;
    if (h > 0) text = " " + std::to_string(h) + "h" + text;
    if (d > 0 && !bSkipDayUnit) text = std::to_string(d) + "d" + text;
    return text;
}

std::string getClockTimeString(int seconds, bool bFormat24H, bool bSkipSecond) {
    int t = seconds % 86400;
    int h = t / 3600;
    int m = (t % 3600) / 60;
    int s = t % 60;
    std::string tail = ":" + twoDigits(m) + (bSkipSecond ? "" : ":" + twoDigits(s));
    if (bFormat24H) return std::to_string(h) + tail;
    std::string marker = h < 12 ? "AM " : "PM ";
    // Noon keeps its 12; 47105 seconds is hour 13 and reads "PM 1:05:05", against "13:05:05" in
    // 24-hour form.
    if (h > 12) h -= 12;
    std::string time = std::to_string(h) + tail;
    return bSkipSecond ? time + marker : marker + time;
}

// Only the largest unit that fits is named and the rest is dropped: 7199 seconds counts as 1 with
// "S_HOURS", and 7200 as 2.
std::string getTimeSinceString(int seconds) {
    std::string key;
    int count;
    if (seconds >= 86400) {
        key = "S_DAYS";
        count = seconds / 86400;
    } else if (seconds >= 3600) {
        key = "S_HOURS";
        count = seconds / 3600;
    } else if (seconds >= 60) {
        key = "S_MINUTES";
        count = seconds / 60;
    } else {
        key = "S_SECONDS";
        count = seconds;
    }
    return LocalizationManager::getString(key, {TextArg(count)}) + " " +
           LocalizationManager::getString("S_AGO_SUFFIX");
}

}  // namespace MyUtils
