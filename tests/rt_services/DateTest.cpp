// The runtime's date in local time: field setters carry into the next field as the runtime's do.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "rt/system/Date.h"

namespace {

// Runs a test in a given time zone and restores the previous one.
class ZoneScope {
  public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. TZ
    // belongs to the whole process, and tzset makes the C library read it again.
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        if (old) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Runs on an early return from a test too. A variable that was unset is removed again rather
    // than set to something.
    ~ZoneScope() {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::optional<std::string> previous_;
};

// Listed in the order of the Date constructor's arguments. Months count from 0, and the fields are
// doubles because a getter of an invalid date gives NaN.
struct Fields {
    double year, month, date, hours, minutes, seconds, ms;
};

// Compares with EXPECT, so one failure still shows the other fields. NaN equals nothing, so an
// invalid date fails here.
void expectFields(const rt::Date& d, Fields f) {
    EXPECT_EQ(d.fullYear(), f.year);
    EXPECT_EQ(d.month(), f.month);
    EXPECT_EQ(d.date(), f.date);
    EXPECT_EQ(d.hours(), f.hours);
    EXPECT_EQ(d.minutes(), f.minutes);
    EXPECT_EQ(d.seconds(), f.seconds);
    EXPECT_EQ(d.milliseconds(), f.ms);
}

TEST(DateTest, FieldsOfKnownInstantsInUtc) {
    ZoneScope utc("UTC");
    struct Case {
        double time;
        Fields fields;
        // Counts from 0 for Sunday: 1 January 1970, a Thursday, gives 4.
        double weekday;
    };
    // Times before 1970 must round down to the day: -1 is the last millisecond of 31 December
    // 1969, while cutting toward zero would land on 1 January 1970.
    const Case cases[] = {
        {0, {1970, 0, 1, 0, 0, 0, 0}, 4},
        {315532800000.0, {1980, 0, 1, 0, 0, 0, 0}, 2},
        {951782400000.0, {2000, 1, 29, 0, 0, 0, 0}, 2},  // leap day of a year divisible by 400
        {1704067199999.0, {2023, 11, 31, 23, 59, 59, 999}, 0},
        {-1, {1969, 11, 31, 23, 59, 59, 999}, 3},
        {-62135596800000.0, {1, 0, 1, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        rt::Date d(c.time);
        expectFields(d, c.fields);
        EXPECT_EQ(d.day(), c.weekday);
        EXPECT_EQ(d.timezoneOffset(), 0);
    }
}

TEST(DateTest, SettersCarryIntoNeighbouringFields) {
    ZoneScope utc("UTC");
    // Start: Wednesday 31 January 2024, 10:20:30.400.
    const double start = rt::Date(2024, 0, 31, 10, 20, 30, 400).time();
    struct Case {
        const char* what;
        void (*apply)(rt::Date&);
        Fields expect;
    };
    // A field out of range moves the next larger one. 31 January with month 1 is 31 February, two
    // days past the 29th, so 2 March; month 14 is month 2 of the next year; 2880 minutes added to
    // 10:00 are two full days.
    const Case cases[] = {
        {"setDate(32) -> 1 March (Feb 2024 has 29 days)",
         [](rt::Date& d) { d.setDate(32); },
         {2024, 1, 1, 10, 20, 30, 400}},
        {"setDate(0) -> last day of previous month",
         [](rt::Date& d) { d.setDate(0); },
         {2023, 11, 31, 10, 20, 30, 400}},
        {"setMonth(1) on the 31st -> 2 March",
         [](rt::Date& d) { d.setMonth(1); },
         {2024, 2, 2, 10, 20, 30, 400}},
        {"setMonth(12) -> next year", [](rt::Date& d) { d.setMonth(12); }, {2025, 0, 31, 10, 20, 30, 400}},
        {"setMonth(-1) -> December of the year before",
         [](rt::Date& d) { d.setMonth(-1); },
         {2023, 11, 31, 10, 20, 30, 400}},
        {"setMonth(14, 1)", [](rt::Date& d) { d.setMonth(14, 1); }, {2025, 2, 1, 10, 20, 30, 400}},
        {"setHours(-1) -> previous day", [](rt::Date& d) { d.setHours(-1); }, {2024, 0, 30, 23, 20, 30, 400}},
        {"setHours(24) -> next day", [](rt::Date& d) { d.setHours(24); }, {2024, 1, 1, 0, 20, 30, 400}},
        {"setHours(0, 0, 0, 0)", [](rt::Date& d) { d.setHours(0, 0, 0, 0); }, {2024, 0, 31, 0, 0, 0, 0}},
        {"setMinutes(60 * 24 * 2)",
         [](rt::Date& d) { d.setMinutes(60 * 24 * 2); },
         {2024, 1, 2, 10, 0, 30, 400}},
        {"setSeconds(-1)", [](rt::Date& d) { d.setSeconds(-1); }, {2024, 0, 31, 10, 19, 59, 400}},
        {"setMilliseconds(1000)", [](rt::Date& d) { d.setMilliseconds(1000); }, {2024, 0, 31, 10, 20, 31, 0}},
        {"setMilliseconds(-1)", [](rt::Date& d) { d.setMilliseconds(-1); }, {2024, 0, 31, 10, 20, 29, 999}},
        {"setFullYear(2023, 1, 29) -> 1 March (not a leap year)",
         [](rt::Date& d) { d.setFullYear(2023, 1, 29); },
         {2023, 2, 1, 10, 20, 30, 400}},
        {"setDate(1.9) truncates", [](rt::Date& d) { d.setDate(1.9); }, {2024, 0, 1, 10, 20, 30, 400}},
        {"setDate(-0.5) truncates toward zero",
         [](rt::Date& d) { d.setDate(-0.5); },
         {2023, 11, 31, 10, 20, 30, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Date d(start);
        c.apply(d);
        expectFields(d, c.expect);
    }
}

TEST(DateTest, InvalidArgumentsGiveAnInvalidDateThatOnlySetTimeOrSetFullYearRevives) {
    ZoneScope utc("UTC");
    rt::Date d(0);
    EXPECT_TRUE(std::isnan(d.setDate(NAN)));
    EXPECT_FALSE(d.valid());
    EXPECT_TRUE(std::isnan(d.fullYear()));
    EXPECT_TRUE(std::isnan(d.setHours(3)));  // stays invalid
    // An invalid date has no fields to keep, so setFullYear fills the rest from 1 January, 00:00.
    d.setFullYear(1999);
    expectFields(d, {1999, 0, 1, 0, 0, 0, 0});

    // The range ends at 8.64e15 ms, 100 million days from 1970, with the end itself included. Both
    // numbers lie below 2^53, so the added 1 is not lost to rounding.
    EXPECT_FALSE(rt::Date(8.64e15 + 1).valid());
    EXPECT_TRUE(rt::Date(8.64e15).valid());
    EXPECT_FALSE(rt::Date(INFINITY).valid());
    rt::Date far(0);
    EXPECT_TRUE(std::isnan(far.setDate(1e300)));
    EXPECT_TRUE(std::isnan(rt::Date(0).setFullYear(1e9)));
}

TEST(DateTest, LocalTimeFollowsTheMachinesZoneAcrossDaylightSaving) {
    // Without the zone data the C library would fall back to UTC, and the checks below would fail
    // for that reason alone.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no tzdata";
    ZoneScope berlin("Europe/Berlin");
    // 1 January 1980, 00:00 local time: the default of the save store's date keys.
    rt::Date newYear(1980, 0, 1);
    EXPECT_EQ(newYear.time(), 315532800000.0 - 3600000.0);
    expectFields(newYear, {1980, 0, 1, 0, 0, 0, 0});
    // The offset is UTC minus local time in minutes, so zones east of Greenwich are negative.
    EXPECT_EQ(newYear.timezoneOffset(), -60);

    // Summer time: 30 June 2024, 12:00 local is 10:00 UTC.
    rt::Date summer(2024, 5, 30, 12);
    EXPECT_EQ(summer.time(), 1719741600000.0);
    EXPECT_EQ(summer.timezoneOffset(), -120);
    // Adding a day across the switch back to winter time keeps the local hour.
    rt::Date autumn(2024, 9, 26, 12);
    // Clocks go back on 27 October 2024, so 25 hours pass here; adding 24 hours to the time would
    // give 11:00.
    autumn.setDate(autumn.date() + 1);
    expectFields(autumn, {2024, 9, 27, 12, 0, 0, 0});
    EXPECT_EQ(autumn.timezoneOffset(), -60);
}

TEST(DateTest, ConstructorTakesTwoDigitYearsAsTheTwentiethCentury) {
    ZoneScope utc("UTC");
    EXPECT_EQ(rt::Date(80, 0, 1).fullYear(), 1980);
    // Year 100 has three digits and is taken as it stands, while 80 became 1900 + 80.
    EXPECT_EQ(rt::Date(100, 0, 1).fullYear(), 100);
}

TEST(DateTest, RoundTripsThroughTheValueType) {
    rt::Date d(1234567890123.0);
    rt::Value v(d.toValue());
    EXPECT_TRUE(v.isDate());
    EXPECT_EQ(rt::Date(v.dateValue()).time(), 1234567890123.0);
}

}  // namespace
