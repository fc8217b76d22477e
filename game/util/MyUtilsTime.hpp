#pragma once
// UTC time: the clock, timestamp texts and their parsing, second differences, duration and clock
// texts. "Now" is always eng::WallClock::current(), so tests set the time.
//
// Second and millisecond counts are 32-bit: differences are truncated toward zero and clamped to the
// 32-bit range. A timestamp that does not parse reads as the minimum date-time 0001-01-01 00:00:00,
// so the elapsed time since it is the largest 32-bit value.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/time/datetime.hpp"

namespace MyUtils {

inline constexpr std::string_view kTimestampFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view kTimestampWithFloatFormat = "yyyy-MM-dd HH:mm:ss.fff";
inline constexpr std::string_view kDateFormat = "yyyy-MM-dd";

eng::DateTime getNowDate();
// Day of the week of the device's local time: Sunday 0 .. Saturday 6.
int getNowWeekday();
// dt + seconds; a negative count gives the current UTC time, whatever dt is.
eng::DateTime incrDateTime(eng::DateTime dt, double seconds);

std::string getTimestamp(eng::DateTime date);
// In a caller's pattern of yyyy, MM, dd, HH, mm, ss and fff.
std::string getTimestamp(eng::DateTime date, std::string_view format);
std::string getNow();
std::string getNow(std::string_view format);
std::string getTimestampWithFloat(eng::DateTime date);
std::string getNowWithFloat();
std::string getTimestampDate(eng::DateTime date);

// The text read exactly in `format` (read as UTC), else the minimum date-time; a null text (a null
// pointer or an empty optional) gives now.
eng::DateTime parseTimestamp(std::string_view timestr, std::string_view format = kTimestampFormat);
eng::DateTime parseTimestamp(std::nullptr_t, std::string_view format = kTimestampFormat);
eng::DateTime parseTimestamp(const char* timestr, std::string_view format = kTimestampFormat);
template <class T>
    requires std::is_same_v<std::remove_cvref_t<T>, std::optional<std::string>>
eng::DateTime parseTimestamp(T&& timestr, std::string_view format = kTimestampFormat) {
    return timestr ? parseTimestamp(std::string_view(*timestr), format) : parseTimestamp(nullptr, format);
}
// Midnight of a "yyyy-MM-dd" day.
eng::DateTime parseTimestampDate(std::string_view timestr);
eng::DateTime parseTimestampDate(std::nullptr_t);
eng::DateTime parseTimestampDate(const char* timestr);
template <class T>
    requires std::is_same_v<std::remove_cvref_t<T>, std::optional<std::string>>
eng::DateTime parseTimestampDate(T&& timestr) {
    return parseTimestamp(std::forward<T>(timestr), kDateFormat);
}

// now - date in seconds (truncated, clamped).
int getElapsedSeconds(eng::DateTime date);
// now - date in milliseconds, not truncated.
double getElapsedMilliSeconds(eng::DateTime date);
// date2 - date in seconds (truncated, clamped).
int getDiffSeconds(eng::DateTime date, eng::DateTime date2);
// date2 - date in milliseconds (truncated, clamped).
int getDiffMilliSeconds(eng::DateTime date, eng::DateTime date2);

// Countdown: "m:ss" under an hour, "h:mm:ss" from an hour on (hours not carried into days);
// without the ":ss" when bSkipSecondUnit.
std::string getTimeStringShort(int seconds, bool bSkipSecondUnit = false);
// Duration such as "1d 2h 3m 4s" (a text without a day part begins with a blank: " 1h 0s").
std::string getTimeString(int seconds, bool bSkipSecondUnit = false, bool bSkipDayUnit = false);
// Time of day of seconds mod 86400: "13:00:00" or "9:05" in 24-hour form; in 12-hour form the
// marker "AM " or "PM " stands before the time when seconds are shown ("PM 1:00:00") and right after
// it otherwise ("1:00PM ").
std::string getClockTimeString(int seconds, bool bFormat24H = false, bool bSkipSecond = false);
// "<n units> <ago>" from the localised unit key ("S_DAYS", "S_HOURS", "S_MINUTES", "S_SECONDS", with
// the count as parameter "0") and "S_AGO_SUFFIX".
std::string getTimeSinceString(int seconds);

}  // namespace MyUtils
