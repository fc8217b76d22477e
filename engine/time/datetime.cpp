#include "engine/time/datetime.hpp"

#include <chrono>
#include <cstdio>

namespace eng {
namespace {
constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

int64_t daysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    auto sd = sys_days{year{y} / month{unsigned(m)} / day{unsigned(d)}};
    return sd.time_since_epoch().count() + kUnixEpochDays;
}

std::chrono::year_month_day civilFromTicks(int64_t ticks) {
    using namespace std::chrono;
    return year_month_day{sys_days{days{ticks / kTicksPerDay - kUnixEpochDays}}};
}

std::shared_ptr<WallClock>& installed() {
    static std::shared_ptr<WallClock> c;
    return c;
}
}  // namespace

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DateTime{daysFromCivil(year, month, day) * kTicksPerDay +
                    (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * kTicksPerSecond};
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
    int y, mo, d, h, mi, s;
    char sep;
    std::string t(text);
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s) != 7)
        return std::nullopt;
    if (sep != ' ' && sep != 'T') return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(mo)},
                                    std::chrono::day{unsigned(d)}};
    if (y < 1 || !ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return fromCivil(y, mo, d, h, mi, s);
}

int DateTime::year() const { return int(civilFromTicks(ticks).year()); }
int DateTime::month() const { return int(unsigned(civilFromTicks(ticks).month())); }
int DateTime::day() const { return int(unsigned(civilFromTicks(ticks).day())); }
int DateTime::hour() const { return int((ticks % kTicksPerDay) / (kTicksPerSecond * 3600)); }
int DateTime::minute() const { return int((ticks % (kTicksPerSecond * 3600)) / (kTicksPerSecond * 60)); }
int DateTime::second() const { return int((ticks % (kTicksPerSecond * 60)) / kTicksPerSecond); }

DateTime DateTime::addSeconds(double s) const {
    return DateTime{ticks + static_cast<int64_t>(s * double(kTicksPerSecond))};
}

std::string DateTime::format(std::string_view pattern) const {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < pattern.size();) {
        auto take = [&](std::string_view tok, int value, const char* fmt) {
            if (pattern.substr(i, tok.size()) != tok) return false;
            std::snprintf(buf, sizeof buf, fmt, value);
            out += buf;
            i += tok.size();
            return true;
        };
        if (take("yyyy", year(), "%04d") || take("MM", month(), "%02d") || take("dd", day(), "%02d") ||
            take("HH", hour(), "%02d") || take("mm", minute(), "%02d") || take("ss", second(), "%02d"))
            continue;
        out += pattern[i++];
    }
    return out;
}

DateTime SystemWallClock::nowUtc() const {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime{kUnixEpochDays * kTicksPerDay + us * 10};
}

WallClock& WallClock::current() {
    static SystemWallClock system;
    auto& c = installed();
    return c ? *c : static_cast<WallClock&>(system);
}

void WallClock::install(std::shared_ptr<WallClock> clock) { installed() = std::move(clock); }

}  // namespace eng
