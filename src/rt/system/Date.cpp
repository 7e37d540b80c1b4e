#include "rt/system/Date.h"

#include <time.h>

#include <cmath>
#include <limits>

#include "rt/system/Clock.h"

namespace rt {

namespace {

// Calendar arithmetic on ms since the epoch, proleptic Gregorian, done in doubles so that any carry
// (day 32, month -1, hour 100) lands where the runtime's date puts it.
constexpr double kMsPerDay = 86400000.0;
constexpr double kMaxTime = 8.64e15;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double floorDiv(double a, double b) {
    return std::floor(a / b);
}
double posMod(double a, double b) {
    double r = std::fmod(a, b);
    return r < 0 ? r + b : r;
}

double dayFromYear(double y) {
    return 365.0 * (y - 1970) + floorDiv(y - 1969, 4) - floorDiv(y - 1901, 100) + floorDiv(y - 1601, 400);
}
double timeFromYear(double y) {
    return kMsPerDay * dayFromYear(y);
}
bool isLeap(double y) {
    return posMod(y, 4) == 0 && (posMod(y, 100) != 0 || posMod(y, 400) == 0);
}

double yearFromTime(double t) {
    double y = std::floor(t / (kMsPerDay * 365.2425)) + 1970;
    while (timeFromYear(y) > t) y -= 1;
    while (timeFromYear(y + 1) <= t) y += 1;
    return y;
}

// First day of each month within its year, for common and leap years.
constexpr int kMonthStart[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// ToIntegerOrInfinity of the runtime: truncate toward zero; NaN stays NaN here so callers can spot it.
double integer(double v) {
    return std::isfinite(v) ? std::trunc(v) : v;
}

double makeTime(double h, double m, double s, double ms) {
    if (!std::isfinite(h) || !std::isfinite(m) || !std::isfinite(s) || !std::isfinite(ms)) return kNaN;
    return integer(h) * 3600000.0 + integer(m) * 60000.0 + integer(s) * 1000.0 + integer(ms);
}

double makeDay(double year, double month, double date) {
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date)) return kNaN;
    double y = integer(year), m = integer(month), dt = integer(date);
    double ym = y + std::floor(m / 12);
    // Far outside the representable range: stop before the day count loses precision.
    if (std::fabs(ym) > 400000) return kNaN;
    int mn = static_cast<int>(posMod(m, 12));
    double day = dayFromYear(ym) + kMonthStart[isLeap(ym) ? 1 : 0][mn];
    return day + dt - 1;
}

double makeDate(double day, double time) {
    if (!std::isfinite(day) || !std::isfinite(time)) return kNaN;
    return day * kMsPerDay + time;
}

double timeClip(double t) {
    if (!std::isfinite(t) || std::fabs(t) > kMaxTime) return kNaN;
    return std::trunc(t) + 0.0;  // +0.0 turns -0 into 0
}

// Offset of local time from UTC at the UTC instant t, in ms, from the machine's time zone rules.
double offsetAt(double t) {
    // Beyond the valid range the date is clipped to NaN anyway; keep the conversion to time_t defined.
    if (!std::isfinite(t) || std::fabs(t) > 2 * kMaxTime) return 0;
    time_t secs = static_cast<time_t>(std::floor(t / 1000));
    struct tm parts {};
    if (localtime_r(&secs, &parts) == nullptr) return 0;
    return static_cast<double>(parts.tm_gmtoff) * 1000.0;
}

double localTime(double t) {
    return t + offsetAt(t);
}

// Local time back to UTC. The offset is looked up at the instant the local time most likely names, which
// picks the standard-time reading inside a daylight-saving overlap and jumps forward across a gap.
double utc(double local) {
    if (!std::isfinite(local)) return kNaN;
    double guess = local - offsetAt(local);
    return local - offsetAt(guess);
}

}  // namespace

struct Date::Fields {
    double year, month, date, day, hours, minutes, seconds, ms;
};

Date::Date() : Date(Clock::now()) {}

Date::Date(double epochMs) : time_(timeClip(epochMs)) {}

Date::Date(double year, double month, double date, double hours, double minutes, double seconds,
           double milliseconds) {
    time_ = kNaN;
    // As in the runtime's constructor, years 0 to 99 name 1900 to 1999.
    if (std::isfinite(year) && integer(year) >= 0 && integer(year) <= 99) year = 1900 + integer(year);
    setLocal(year, month, date, hours, minutes, seconds, milliseconds);
}

bool Date::valid() const {
    return std::isfinite(time_);
}

Date::Fields Date::local() const {
    if (!valid()) return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    double t = localTime(time_);
    Fields f{};
    f.year = yearFromTime(t);
    double dayInYear = std::floor(t / kMsPerDay) - dayFromYear(f.year);
    const int* starts = kMonthStart[isLeap(f.year) ? 1 : 0];
    int m = 0;
    while (m < 11 && dayInYear >= starts[m + 1]) ++m;
    f.month = m;
    f.date = dayInYear - starts[m] + 1;
    f.day = posMod(std::floor(t / kMsPerDay) + 4, 7);
    double inDay = posMod(t, kMsPerDay);
    f.hours = std::floor(inDay / 3600000.0);
    f.minutes = posMod(std::floor(inDay / 60000.0), 60);
    f.seconds = posMod(std::floor(inDay / 1000.0), 60);
    f.ms = posMod(inDay, 1000);
    return f;
}

double Date::setLocal(double year, double month, double date, double hours, double minutes, double seconds,
                      double ms) {
    double local = makeDate(makeDay(year, month, date), makeTime(hours, minutes, seconds, ms));
    time_ = timeClip(utc(local));
    return time_;
}

double Date::fullYear() const {
    return local().year;
}
double Date::month() const {
    return local().month;
}
double Date::date() const {
    return local().date;
}
double Date::day() const {
    return local().day;
}
double Date::hours() const {
    return local().hours;
}
double Date::minutes() const {
    return local().minutes;
}
double Date::seconds() const {
    return local().seconds;
}
double Date::milliseconds() const {
    return local().ms;
}

double Date::timezoneOffset() const {
    if (!valid()) return kNaN;
    return (time_ - localTime(time_)) / 60000.0;
}

double Date::setTime(double epochMs) {
    time_ = timeClip(epochMs);
    return time_;
}

double Date::setFullYear(double year, std::optional<double> month, std::optional<double> date) {
    // The one setter that revives an invalid date: it starts from the epoch in local time.
    if (!valid()) time_ = utc(0);
    Fields f = local();
    return setLocal(year, month.value_or(f.month), date.value_or(f.date), f.hours, f.minutes, f.seconds,
                    f.ms);
}

double Date::setMonth(double month, std::optional<double> date) {
    if (!valid()) return time_;
    Fields f = local();
    return setLocal(f.year, month, date.value_or(f.date), f.hours, f.minutes, f.seconds, f.ms);
}

double Date::setDate(double date) {
    if (!valid()) return time_;
    Fields f = local();
    return setLocal(f.year, f.month, date, f.hours, f.minutes, f.seconds, f.ms);
}

double Date::setHours(double hours, std::optional<double> minutes, std::optional<double> seconds,
                      std::optional<double> ms) {
    if (!valid()) return time_;
    Fields f = local();
    return setLocal(f.year, f.month, f.date, hours, minutes.value_or(f.minutes), seconds.value_or(f.seconds),
                    ms.value_or(f.ms));
}

double Date::setMinutes(double minutes, std::optional<double> seconds, std::optional<double> ms) {
    if (!valid()) return time_;
    Fields f = local();
    return setLocal(f.year, f.month, f.date, f.hours, minutes, seconds.value_or(f.seconds),
                    ms.value_or(f.ms));
}

double Date::setSeconds(double seconds, std::optional<double> ms) {
    if (!valid()) return time_;
    Fields f = local();
    return setLocal(f.year, f.month, f.date, f.hours, f.minutes, seconds, ms.value_or(f.ms));
}

double Date::setMilliseconds(double ms) {
    if (!valid()) return time_;
    Fields f = local();
    return setLocal(f.year, f.month, f.date, f.hours, f.minutes, f.seconds, ms);
}

}  // namespace rt
