#pragma once

#include <ctime>
#include <string>

#include "base/TimeSpan.h"

// A calendar date and time in the device's local time zone. The adding operations may leave fields out of
// their natural ranges (a month of 14); every conversion to a timestamp normalises them as mktime does.
// The local-time conversions share the C library's state: main thread only.
class DateTime {
 public:
  // Only the tables: no date set.
  DateTime();
  // Unix seconds, broken down in local time (millisecond 0).
  explicit DateTime(long timestamp);
  DateTime(int day, int month, int year);
  DateTime(int day, int month, int year, int hour, int minute, int second);
  DateTime(int day, int month, int year, int hour, int minute, int second, int millisecond);
  // "year-month-day-hour:minute:second"; missing parts read as 0.
  explicit DateTime(const std::string& text);
  virtual ~DateTime() = default;

  static DateTime Now();
  void SetNow();
  void SetWithTimestamp(long timestamp);
  // Throws Exception naming the first part out of range; the date is unchanged then.
  void Init(int day, int month, int year, int hour, int minute, int second, int millisecond);

  // The fields read as local time (the millisecond does not count).
  long GetTimestamp() const;
  std::tm GetTMStruct() const;
  // 0 Sunday to 6 Saturday.
  int GetDayOfWeek() const;
  // From 0.
  int GetDayOfYear() const;

  bool operator<(const DateTime& o) const { return GetTimestamp() < o.GetTimestamp(); }
  bool operator>(const DateTime& o) const { return GetTimestamp() > o.GetTimestamp(); }
  bool operator<=(const DateTime& o) const { return GetTimestamp() <= o.GetTimestamp(); }
  bool operator>=(const DateTime& o) const { return GetTimestamp() >= o.GetTimestamp(); }
  bool operator==(const DateTime& o) const { return GetTimestamp() == o.GetTimestamp(); }

  // The absolute difference in seconds.
  TimeSpan operator-(const DateTime& o) const;
  // Moved back by the span's whole seconds (the millisecond becomes 0).
  DateTime operator-(const TimeSpan& span) const;
  void Add(const TimeSpan& span);
  DateTime& operator+=(const TimeSpan& span);
  DateTime operator+(const TimeSpan& span) const;

  void AddYears(int n);
  void AddMonths(int n);
  // Calendar days: 1 January + 31 days is 1 February.
  void AddDays(int n);
  void AddHours(long long n);
  void AddMinutes(long long n);
  void AddSeconds(long long n);
  void AddMilliseconds(long long n);

  // "hh:mm:ss", "hh:mm:ss:mm", "dd.mm.yyyy", "Sunday, January 5, 2014", short date + " - " + short time.
  std::string GetShortTimeString() const;
  std::string GetLongTimeString() const;
  std::string GetShortDateString() const;
  std::string GetLongDateString() const;
  std::string GetAsString() const;

  // Inclusive bounds: hours 0-24, minutes and seconds 0-60, milliseconds 0-1000, weekdays 0-7.
  static bool IsValidMonth(int month);
  bool IsValidDayOfMonth(int day, int month) const;
  static bool IsValidYear(int year);
  static bool IsValidHour(int hour);
  static bool IsValidMinute(int minute);
  static bool IsValidSecond(int second);
  static bool IsValidMillisecond(int millisecond);
  static bool IsValidWeekday(int weekday);
  static bool IsYearLeapYear(int year);

  // -1 for an invalid month.
  int GetDaysOfMonth(int month) const;
  const std::string& GetNameOfMonth(int month) const;
  // 1-6 Monday to Saturday, 0 and 7 Sunday.
  const std::string& GetNameOfDay(int weekday) const;

  int year() const { return _year; }
  int month() const { return _month; }
  int day() const { return _day; }
  int hour() const { return _hour; }
  int minute() const { return _minute; }
  int second() const { return _second; }
  int millisecond() const { return _millisecond; }

 private:
  void fillTables();
  void validate(int day, int month, int hour, int minute, int second, int millisecond) const;

  int _daysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int _year = 0;
  int _month = 0;
  int _day = 0;
  int _hour = 0;
  int _minute = 0;
  int _second = 0;
  int _millisecond = 0;
};
