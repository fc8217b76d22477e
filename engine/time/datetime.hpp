#pragma once
// UTC date-times as 100 ns ticks since 0001-01-01 00:00:00, and the injectable wall clock.
//
// Patterns (for format and exact parsing) know the letters yyyy, MM, dd, HH, mm, ss and fff (the
// year with four digits, the others with two, milliseconds with three, 24-hour clock); every other
// character stands for itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::string_view kDefaultPattern = "yyyy-MM-dd HH:mm:ss";

    int64_t ticks = 0;

    static constexpr DateTime min() { return DateTime{0}; }
    static constexpr DateTime max() { return DateTime{kMaxTicks}; }
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // The whole text read in `pattern`: every field with exactly as many digits as its letters, every
    // other character matched literally, a real calendar day and time of day; nullopt otherwise.
    static std::optional<DateTime> tryParseExact(std::string_view text, std::string_view pattern);
    // "yyyy-MM-dd HH:mm:ss" (also with a 'T' between day and time); nullopt when it does not parse.
    static std::optional<DateTime> tryParse(std::string_view text);
    // As tryParse, but a text that does not parse reads as min().
    static DateTime parse(std::string_view text) { return tryParse(text).value_or(min()); }
    std::string format(std::string_view pattern = kDefaultPattern) const;

    // Both saturate at min() and max() instead of leaving the representable range.
    DateTime addSeconds(double s) const;
    DateTime addTicks(int64_t t) const;
    int64_t ticksSince(DateTime other) const { return ticks - other.ticks; }
    double secondsSince(DateTime other) const { return double(ticks - other.ticks) / kTicksPerSecond; }
    DateTime date() const { return DateTime{ticks - ticks % kTicksPerDay}; }  // midnight of that day
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // Sunday 0 .. Saturday 6
    friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime nowUtc() const = 0;
    // The device's local time (only the weekday query reads it); UTC unless a clock knows better.
    virtual DateTime nowLocal() const { return nowUtc(); }

    // The clock the game reads; the system clock unless a test or tool installs another.
    static WallClock& current();
    static void install(std::shared_ptr<WallClock> clock);  // nullptr restores the system clock
};

class SystemWallClock : public WallClock {
public:
    DateTime nowUtc() const override;
    DateTime nowLocal() const override;
};

class FakeWallClock : public WallClock {
public:
    explicit FakeWallClock(DateTime start) : now_(start) {}
    DateTime nowUtc() const override { return now_; }
    DateTime nowLocal() const override { return now_.addSeconds(localOffsetSeconds_); }
    void set(DateTime t) { now_ = t; }
    void advance(double seconds) { now_ = now_.addSeconds(seconds); }
    // Local time = UTC + offset (a time zone of the fake device).
    void setLocalOffset(double seconds) { localOffsetSeconds_ = seconds; }

private:
    DateTime now_;
    double localOffsetSeconds_ = 0;
};

}  // namespace eng
