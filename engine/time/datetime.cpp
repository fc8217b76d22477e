/*
 * Converts between calendar fields and a single count of ticks, reads and writes date texts by
 * pattern, and supplies the current time. Calendar work goes through std::chrono days shifted to
 * start at year 1, while the time of day is plain division of the tick count. Parsing and
 * formatting walk a pattern with the same field table, so they agree on what counts as a field.
 * The clock in use sits in one shared slot, and an empty slot means the system clock.
 */
#include "engine/time/datetime.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// 1970-01-01 is day 0 for chrono and 719162 here; 0001-01-01 is 0. The date must be a real one,
// which tryParseExact checks before it gets this far.
int64_t daysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    auto sd = sys_days{year{y} / month{unsigned(m)} / day{unsigned(d)}};
    return sd.time_since_epoch().count() + kUnixEpochDays;
}

std::chrono::year_month_day civilFromTicks(int64_t ticks) {
    using namespace std::chrono;
    // The division drops the time of day. It rounds toward zero, so ticks must not be negative.
    return year_month_day{sys_days{days{ticks / DateTime::kTicksPerDay - kUnixEpochDays}}};
}

std::shared_ptr<WallClock>& installed() {
    static std::shared_ptr<WallClock> c;
    return c;
}

// One pattern letter run: the letters it starts with and how many digits it stands for.
struct Field {
    std::string_view letters;
    int digits;
};
// The first letters must stay distinct, 'M' and 'm' included, because parsing and formatting
// switch on them alone. A new field needs a case in both.
constexpr Field kFields[] = {{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}, {"fff", 3}};

const Field* fieldAt(std::string_view pattern, size_t i) {
    for (const auto& f : kFields)
        if (pattern.substr(i, f.letters.size()) == f.letters) return &f;
    return nullptr;
}

bool validCivil(int y, int mo, int d, int h, int mi, int s) {
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(mo)},
                                    std::chrono::day{unsigned(d)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    return y >= 1 && y <= 9999 && ymd.ok() && h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}
}  // namespace

// Nothing is checked here. 0001-01-02 01:00 is one day of 864,000,000,000 ticks plus
// 36,000,000,000, so 900,000,000,000.
DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return DateTime{daysFromCivil(year, month, day) * kTicksPerDay +
                    (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * kTicksPerSecond +
                    int64_t(millisecond) * kTicksPerMillisecond};
}

std::optional<DateTime> DateTime::tryParseExact(std::string_view text, std::string_view pattern) {
    // Fields the pattern leaves out read as 0001-01-01 00:00:00.000.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0;
    size_t t = 0;
    for (size_t p = 0; p < pattern.size();) {
        if (const Field* f = fieldAt(pattern, p)) {
            // t never passes the end of the text, so this subtraction cannot wrap.
            if (text.size() - t < size_t(f->digits)) return std::nullopt;
            int value = 0;
            for (int k = 0; k < f->digits; ++k) {
                char c = text[t + size_t(k)];
                if (c < '0' || c > '9') return std::nullopt;
                value = value * 10 + (c - '0');
            }
            t += size_t(f->digits);
            p += f->letters.size();
            // A field that occurs twice in the pattern keeps its last value.
            switch (f->letters[0]) {
                case 'y': y = value; break;
                case 'M': mo = value; break;
                case 'd': d = value; break;
                case 'H': h = value; break;
                case 'm': mi = value; break;
                case 's': s = value; break;
                case 'f': ms = value; break;
            }
            continue;
        }
        if (t >= text.size() || text[t] != pattern[p]) return std::nullopt;
        ++t;
        ++p;
    }
    // Text left over after the pattern is refused. Milliseconds need no check, since three digits
    // end at 999.
    if (t != text.size() || !validCivil(y, mo, d, h, mi, s)) return std::nullopt;
    return fromCivil(y, mo, d, h, mi, s, ms);
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
    if (auto r = tryParseExact(text, kDefaultPattern)) return r;
    // 'T' starts no field, so it is matched as itself.
    return tryParseExact(text, "yyyy-MM-ddTHH:mm:ss");
}

int DateTime::year() const { return int(civilFromTicks(ticks).year()); }
int DateTime::month() const { return int(unsigned(civilFromTicks(ticks).month())); }
int DateTime::day() const { return int(unsigned(civilFromTicks(ticks).day())); }
// Each reading cuts off the larger units with % and divides by its own: at 01:30 the hour is 5400
// s / 3600 = 1, and the minute is the remaining 1800 s / 60 = 30.
int DateTime::hour() const { return int((ticks % kTicksPerDay) / (kTicksPerSecond * 3600)); }
int DateTime::minute() const { return int((ticks % (kTicksPerSecond * 3600)) / (kTicksPerSecond * 60)); }
int DateTime::second() const { return int((ticks % (kTicksPerSecond * 60)) / kTicksPerSecond); }
int DateTime::millisecond() const { return int((ticks % kTicksPerSecond) / kTicksPerMillisecond); }
// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const { return int((ticks / kTicksPerDay + 1) % 7); }

DateTime DateTime::addTicks(int64_t t) const {
    // The room left is compared before adding: 5 ticks below the maximum, t = 10 gives max() and
    // the sum is never formed.
    if (t > 0) return ticks > kMaxTicks - t ? max() : DateTime{ticks + t};
    if (t < 0) return ticks < -t ? min() : DateTime{ticks + t};
    return *this;
}

DateTime DateTime::addSeconds(double s) const {
    double t = s * double(kTicksPerSecond);
    // NaN has no integer value to convert to, so the time stays as it is. Infinities are caught by
    // the two limits below.
    if (std::isnan(t)) return *this;
    // Beyond +-4e18 ticks every start lands outside the range anyway.
    if (t >= 4e18) return max();
    if (t <= -4e18) return min();
    return addTicks(static_cast<int64_t>(t));
}

std::string DateTime::format(std::string_view pattern) const {
    std::string out;
    char buf[16];
    for (size_t i = 0; i < pattern.size();) {
        const Field* f = fieldAt(pattern, i);
        if (!f) {
            out += pattern[i++];
            continue;
        }
        int value = 0;
        switch (f->letters[0]) {
            case 'y': value = year(); break;
            case 'M': value = month(); break;
            case 'd': value = day(); break;
            case 'H': value = hour(); break;
            case 'm': value = minute(); break;
            case 's': value = second(); break;
            case 'f': value = millisecond(); break;
        }
        // The width comes from the field: 7 milliseconds print as "007", the year 33 as "0033".
        std::snprintf(buf, sizeof buf, "%0*d", f->digits, value);
        out += buf;
        i += f->letters.size();
    }
    return out;
}

DateTime SystemWallClock::nowUtc() const {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is ten ticks, so the last digit of a system reading is always 0.
    return DateTime{kUnixEpochDays * DateTime::kTicksPerDay + us * 10};
}

DateTime SystemWallClock::nowLocal() const {
    DateTime utc = nowUtc();
    std::time_t secs = std::time(nullptr);
    std::tm local{};
    std::tm gm{};
    if (!localtime_r(&secs, &local) || !gmtime_r(&secs, &gm)) return utc;
    // The zone's offset is the difference of the two broken-down readings of the same instant.
    DateTime l = DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec);
    DateTime g = DateTime::fromCivil(gm.tm_year + 1900, gm.tm_mon + 1, gm.tm_mday, gm.tm_hour, gm.tm_min,
                                     gm.tm_sec);
    // Two hours ahead of UTC gives a difference of 72,000,000,000 ticks. Adding it to utc keeps
    // the fraction of a second that the broken-down times lack.
    return utc.addTicks(l.ticksSince(g));
}

WallClock& WallClock::current() {
    static SystemWallClock system;
    auto& c = installed();
    // A reference to an installed clock is good only while that clock has an owner; install drops
    // the slot's share in the previous one.
    return c ? *c : static_cast<WallClock&>(system);
}

void WallClock::install(std::shared_ptr<WallClock> clock) { installed() = std::move(clock); }

}  // namespace eng
