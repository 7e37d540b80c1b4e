#pragma once
// The runtime's date: an instant in ms since 1970-01-01 UTC, read and changed in the machine's local
// time zone. Setters carry like the runtime's date: setDate(32) moves into the next month,
// setMonth(12) into the next year, setHours(-1) into the previous day. An invalid date (NaN time)
// reads NaN from every getter; a NaN or infinite argument makes the date invalid.
#include <optional>

#include "rt/value/Value.h"

namespace rt {

class Date {
  public:
    // The current date (rt::Clock's, so virtual in headless runs).
    Date();
    // An instant in ms since 1970-01-01 UTC; beyond +-8.64e15 ms the date is invalid.
    explicit Date(double epochMs);
    explicit Date(DateValue value) : Date(value.time) {}
    // A local date and time; month counts from 0, out-of-range fields carry, and years 0 to 99 name
    // 1900 to 1999.
    Date(double year, double month, double date, double hours = 0, double minutes = 0, double seconds = 0,
         double milliseconds = 0);

    DateValue toValue() const { return DateValue{time_}; }
    bool valid() const;

    double time() const { return time_; }
    double fullYear() const;
    double month() const;  // 0 to 11
    double date() const;   // 1 to 31
    double day() const;    // day of the week, 0 for Sunday
    double hours() const;
    double minutes() const;
    double seconds() const;
    double milliseconds() const;
    // Minutes to add to local time to get UTC (negative east of Greenwich).
    double timezoneOffset() const;

    // Each setter returns the new time. Omitted fields keep their current local value.
    double setTime(double epochMs);
    double setFullYear(double year, std::optional<double> month = std::nullopt,
                       std::optional<double> date = std::nullopt);
    double setMonth(double month, std::optional<double> date = std::nullopt);
    double setDate(double date);
    double setHours(double hours, std::optional<double> minutes = std::nullopt,
                    std::optional<double> seconds = std::nullopt, std::optional<double> ms = std::nullopt);
    double setMinutes(double minutes, std::optional<double> seconds = std::nullopt,
                      std::optional<double> ms = std::nullopt);
    double setSeconds(double seconds, std::optional<double> ms = std::nullopt);
    double setMilliseconds(double ms);

  private:
    struct Fields;
    Fields local() const;
    double setLocal(double year, double month, double date, double hours, double minutes, double seconds,
                    double ms);

    double time_ = 0;
};

}  // namespace rt
