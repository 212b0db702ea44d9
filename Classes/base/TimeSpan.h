/*
 * Holds a time span as separate day to millisecond fields and compares spans by their total
 * length. Different fields can therefore make equal spans, and the fields themselves cannot be
 * read back, only the totals.
 */
#pragma once

#include <cstdint>

// A length of time: five fields kept as given (not normalised); totals are 64-bit milliseconds.
class TimeSpan {
 public:
  // Explicit, so a plain int does not turn into a span of seconds unnoticed.
  explicit TimeSpan(int seconds);
  TimeSpan(int hours, int minutes, int seconds);
  // The number of arguments decides the unit of the first: three start at hours, four or five at
  // days. Adding one argument in front shifts no other.
  TimeSpan(int days, int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);
  virtual ~TimeSpan() = default;

  // Can be called again later to replace the whole value.
  void Init(int days, int hours, int minutes, int seconds, int milliseconds);

  static TimeSpan FromMilliseconds(int n);
  static TimeSpan FromSeconds(int n);
  static TimeSpan FromMinutes(int n);
  static TimeSpan FromHours(int n);
  static TimeSpan FromDays(int n);

  std::int64_t GetTotalMilliseconds() const;
  // Whole seconds (truncated), as a double.
  double GetTotalSeconds() const;
  double GetTotalMinutes() const;
  double GetTotalHours() const;
  double GetTotalDays() const;

  // All comparisons use milliseconds, so 1200 ms is less than 1900 ms although GetTotalSeconds()
  // gives 1 for both.
  bool operator<(const TimeSpan& o) const { return GetTotalMilliseconds() < o.GetTotalMilliseconds(); }
  bool operator>(const TimeSpan& o) const { return GetTotalMilliseconds() > o.GetTotalMilliseconds(); }
  bool operator<=(const TimeSpan& o) const { return GetTotalMilliseconds() <= o.GetTotalMilliseconds(); }
  bool operator>=(const TimeSpan& o) const { return GetTotalMilliseconds() >= o.GetTotalMilliseconds(); }
  // 60 seconds equal 1 minute here, though the stored fields differ.
  bool operator==(const TimeSpan& o) const { return GetTotalMilliseconds() == o.GetTotalMilliseconds(); }

 private:
  // Any int is kept, also negative values or more than 24 hours.
  int _days = 0;
  int _hours = 0;
  int _minutes = 0;
  int _seconds = 0;
  int _milliseconds = 0;
};
