// A day of the calendar, as the daily puzzle and the streak count days: no time of day, no zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pegleap {

struct CalendarDay {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  // Days since 1970-01-01 (negative before it), by the proleptic Gregorian calendar.
  long number() const;
  static CalendarDay fromNumber(long number);
  // 0 Monday to 6 Sunday.
  int weekday() const;
  CalendarDay next() const { return fromNumber(number() + 1); }
  // Today where the player is, by the system's clock and time zone.
  static CalendarDay today();

  // "2027-01-04"; anything else, or a day that no month has, gives nothing.
  static std::optional<CalendarDay> parse(std::string_view text);
  std::string text() const;

  friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

}  // namespace pegleap
