/*
 * Stores the given fields unchanged through Init() and does all conversion when a total is asked
 * for. GetTotalMilliseconds() sums the fields, and the larger units are each divided from the next
 * smaller one, so they all start from whole seconds.
 */
#include "base/TimeSpan.h"

TimeSpan::TimeSpan(int seconds) { Init(0, 0, 0, seconds, 0); }

TimeSpan::TimeSpan(int hours, int minutes, int seconds) { Init(0, hours, minutes, seconds, 0); }

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds) { Init(days, hours, minutes, seconds, 0); }

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  Init(days, hours, minutes, seconds, milliseconds);
}

// Overwrites all five fields with no carrying: 90 seconds stay 90 seconds and do not become a
// minute and a half.
void TimeSpan::Init(int days, int hours, int minutes, int seconds, int milliseconds) {
  _days = days;
  _hours = hours;
  _minutes = minutes;
  _seconds = seconds;
  _milliseconds = milliseconds;
}

// Each factory fills one field and leaves the others zero; a negative n gives a negative span.
TimeSpan TimeSpan::FromMilliseconds(int n) { return TimeSpan(0, 0, 0, 0, n); }
TimeSpan TimeSpan::FromSeconds(int n) { return TimeSpan(0, 0, 0, n, 0); }
TimeSpan TimeSpan::FromMinutes(int n) { return TimeSpan(0, 0, n, 0, 0); }
TimeSpan TimeSpan::FromHours(int n) { return TimeSpan(0, n, 0, 0, 0); }
TimeSpan TimeSpan::FromDays(int n) { return TimeSpan(n, 0, 0, 0, 0); }

std::int64_t TimeSpan::GetTotalMilliseconds() const {
  // Each field is widened before it is multiplied: 25 days are 2160000000 ms, already more than a
  // 32-bit int holds.
  return std::int64_t{_milliseconds} + std::int64_t{_seconds} * 1000 + std::int64_t{_minutes} * 60000 +
         std::int64_t{_hours} * 3600000 + std::int64_t{_days} * 86400000;
}

// The division is between integers, so 1999 ms gives 1 and -1999 ms gives -1.
double TimeSpan::GetTotalSeconds() const { return static_cast<double>(GetTotalMilliseconds() / 1000); }
// Fractions of a minute remain, but not those of a second: 90 s and 90.9 s both give 1.5.
double TimeSpan::GetTotalMinutes() const { return GetTotalSeconds() / 60; }
double TimeSpan::GetTotalHours() const { return GetTotalMinutes() / 60; }
double TimeSpan::GetTotalDays() const { return GetTotalHours() / 24; }
