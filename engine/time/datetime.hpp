#pragma once
// UTC date-times as 100 ns ticks since 0001-01-01 00:00:00, and the injectable wall clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    int64_t ticks = 0;

    static DateTime min() { return DateTime{0}; }
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // "yyyy-MM-dd HH:mm:ss" (also accepts a 'T' separator); nullopt when it does not parse.
    static std::optional<DateTime> tryParse(std::string_view text);
    // As tryParse, but a text that does not parse reads as min().
    static DateTime parse(std::string_view text) { return tryParse(text).value_or(min()); }
    // strftime-like subset: yyyy MM dd HH mm ss.
    std::string format(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime addSeconds(double s) const;
    double secondsSince(DateTime other) const { return double(ticks - other.ticks) / kTicksPerSecond; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime nowUtc() const = 0;

    // The clock the game reads; the system clock unless a test or tool installs another.
    static WallClock& current();
    static void install(std::shared_ptr<WallClock> clock);  // nullptr restores the system clock
};

class SystemWallClock : public WallClock {
public:
    DateTime nowUtc() const override;
};

class FakeWallClock : public WallClock {
public:
    explicit FakeWallClock(DateTime start) : now_(start) {}
    DateTime nowUtc() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advance(double seconds) { now_ = now_.addSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace eng
