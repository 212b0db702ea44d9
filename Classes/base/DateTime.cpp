/*
 * Converts between timestamps, date texts and local calendar fields, and moves dates by spans.
 * Every constructor that takes a value ends in Init, which checks the parts before storing them.
 * The adding methods form a chain: each passes its whole larger units on, down to AddDays, and
 * adds the signed remainder to its own field without carrying. Comparisons, differences and
 * weekdays go through GetTimestamp, where mktime evens out such fields. The February length in the
 * table must follow each change of year.
 */
#include "base/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/Exception.h"
#include "engine/base/Clock.h"

namespace {

const std::string kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
// Monday first, while tm_wday counts from Sunday; GetNameOfDay translates.
const std::string kDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Rounds down where C++ division rounds toward zero: floorDiv(-1, 12) is -1, not 0, so months
// before a year's January borrow from the year before.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
long long daysFromCivil(long long y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last.
  y -= m <= 2;
  const long long era = floorDiv(y, 400);
  const long long yoe = y - era * 400;
  // Days since 1 March: (153 * 1 + 2) / 5 = 31 days lie before April.
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days; 719468 shifts the origin to 1970-01-01, which gives exactly 0.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, through the same March-based year.
void civilFromDays(long long z, long long* y, int* m, int* d) {
  z += 719468;
  const long long era = floorDiv(z, 146097);
  const long long doe = z - era * 146097;
  // Takes the leap days out before dividing, so the last day of an era (146096) still falls in
  // year 399.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = yoe + era * 400 + (*m <= 2);
}

// A decimal number as atoi reads it, but saturated: date texts come from data files.
int readNumber(const std::string& text) {
  // Text without leading digits reads as 0, and reading stops at the first character that is not a
  // digit.
  const long long n = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string format(const char* fmt, int a, int b, int c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, fmt, a, b, c);
  return buffer;
}

}  // namespace

// Year 0 counts as a leap year, so February has 29 days here; month and day stay 0.
DateTime::DateTime() { fillTables(); }

DateTime::DateTime(long timestamp) { SetWithTimestamp(timestamp); }

DateTime::DateTime(int day, int month, int year) { Init(day, month, year, 0, 0, 0, 0); }

DateTime::DateTime(int day, int month, int year, int hour, int minute, int second) {
  Init(day, month, year, hour, minute, second, 0);
}

DateTime::DateTime(int day, int month, int year, int hour, int minute, int second, int millisecond) {
  Init(day, month, year, hour, minute, second, millisecond);
}

// Splits at the first three dashes, then splits the rest at colons: "2014-1-5-10:30" gives 2014,
// 1, 5, 10, 30 and second 0. A missing month or day stays 0, which Init refuses with an Exception.
DateTime::DateTime(const std::string& text) {
  int parts[6] = {0, 0, 0, 0, 0, 0};  // year, month, day, hour, minute, second
  std::size_t start = 0;
  for (int i = 0; i < 4 && start <= text.size(); ++i) {
    std::size_t end = i < 3 ? text.find('-', start) : std::string::npos;
    std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (i < 3) {
      parts[i] = readNumber(piece);
    } else {
      std::size_t t = 0;
      for (int j = 3; j < 6 && t <= piece.size(); ++j) {
        std::size_t colon = piece.find(':', t);
        parts[j] = readNumber(piece.substr(t, colon == std::string::npos ? std::string::npos : colon - t));
        if (colon == std::string::npos) break;
        t = colon + 1;
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  Init(parts[2], parts[1], parts[0], parts[3], parts[4], parts[5], 0);
}

DateTime DateTime::Now() { return DateTime(static_cast<long>(engine::Clock::wallMs() / 1000)); }

void DateTime::SetNow() { SetWithTimestamp(static_cast<long>(engine::Clock::wallMs() / 1000)); }

void DateTime::SetWithTimestamp(long timestamp) {
  std::time_t t = timestamp;
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts months from 0 and years from 1900.
  Init(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
}

void DateTime::Init(int day, int month, int year, int hour, int minute, int second, int millisecond) {
  // Works on a copy, so a throw from validate leaves this object untouched.
  DateTime next = *this;
  next._year = year;
  // Must come after the year and before validate: 29 February passes only with the new year's
  // table.
  next.fillTables();
  next.validate(day, month, hour, minute, second, millisecond);
  next._month = month;
  next._day = day;
  next._hour = hour;
  next._minute = minute;
  next._second = second;
  next._millisecond = millisecond;
  *this = next;
}

void DateTime::fillTables() { _daysPerMonth[1] = IsYearLeapYear(_year) ? 29 : 28; }

// The month is checked before the day, whose upper bound depends on it. The year is not checked.
void DateTime::validate(int day, int month, int hour, int minute, int second, int millisecond) const {
  if (!IsValidMonth(month)) throw Exception("Month %d is not in range", month);
  if (!IsValidDayOfMonth(day, month)) throw Exception("Day %d is not in month %d's range", day, month);
  if (!IsValidHour(hour)) throw Exception("Hour %d is not in valid range ( %d - %d )", hour, 0, 24);
  if (!IsValidMinute(minute)) throw Exception("Minute %d is not in valid range ( %d - %d )", minute, 0, 60);
  if (!IsValidSecond(second)) throw Exception("Second %d is not in valid range ( %d - %d )", second, 0, 60);
  if (!IsValidMillisecond(millisecond))
    throw Exception("Millisecond %d is not in valid range ( %d - %d )", millisecond, 0, 1000);
}

long DateTime::GetTimestamp() const {
  std::tm tm{};
  // Subtracts in 64 bits and clamps, since a very negative year would overflow int.
  tm.tm_year = static_cast<int>(std::max<long long>(std::numeric_limits<int>::min(), _year - 1900LL));
  tm.tm_mon = _month - 1;
  tm.tm_mday = _day;
  tm.tm_hour = _hour;
  tm.tm_min = _minute;
  tm.tm_sec = _second;
  // Lets mktime work out whether daylight saving applies to this date.
  tm.tm_isdst = -1;
  return static_cast<long>(std::mktime(&tm));
}

// The round trip through the timestamp brings fields back into range: month 14 returns as February
// of the next year.
std::tm DateTime::GetTMStruct() const {
  std::time_t t = GetTimestamp();
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

int DateTime::GetDayOfWeek() const { return GetTMStruct().tm_wday; }

int DateTime::GetDayOfYear() const { return GetTMStruct().tm_yday; }

// The order of the operands does not matter.
TimeSpan DateTime::operator-(const DateTime& o) const {
  return TimeSpan::FromSeconds(static_cast<int>(std::labs(GetTimestamp() - o.GetTimestamp())));
}

// Counts elapsed seconds, while Add moves the calendar fields, so the two can differ by an hour
// across a daylight saving change.
DateTime DateTime::operator-(const TimeSpan& span) const {
  DateTime moved = *this;
  moved.SetWithTimestamp(GetTimestamp() - static_cast<long>(span.GetTotalSeconds()));
  return moved;
}

void DateTime::Add(const TimeSpan& span) { AddMilliseconds(span.GetTotalMilliseconds()); }

DateTime& DateTime::operator+=(const TimeSpan& span) {
  Add(span);
  return *this;
}

DateTime DateTime::operator+(const TimeSpan& span) const {
  DateTime moved = *this;
  moved.Add(span);
  return moved;
}

// The day stays as it is: 29 February moved to a common year is read by mktime as 1 March.
void DateTime::AddYears(int n) {
  _year += n;
  fillTables();
}

// Both parts keep the sign of n. November plus 14 months adds one year and leaves month 13, which
// AddDays or GetTimestamp folds later.
void DateTime::AddMonths(int n) {
  AddYears(n / 12);
  _month += n % 12;
}

void DateTime::AddDays(int n) {
  // The month may be out of range after AddMonths: fold it into the year first, as mktime would.
  const long long months = static_cast<long long>(_year) * 12 + (_month - 1);
  // Month 14 of 2014 gives 24181 months, hence year 2015 and month 2; month 0 gives December 2013.
  const long long year = floorDiv(months, 12);
  const int month = static_cast<int>(months - year * 12) + 1;
  long long y = 0;
  // Counts from the first of the month, so a day past the month's end carries over too.
  civilFromDays(daysFromCivil(year, month, 1) + (_day - 1) + n, &y, &_month, &_day);
  _year = static_cast<int>(y);
  fillTables();
}

// AddDays runs even for 0 days, so each smaller adding step also folds the month and day. The hour
// may pass 23: 23 plus 2 stays 25.
void DateTime::AddHours(long long n) {
  AddDays(static_cast<int>(n / 24));
  _hour += static_cast<int>(n % 24);
}

void DateTime::AddMinutes(long long n) {
  AddHours(n / 60);
  _minute += static_cast<int>(n % 60);
}

// 90 seconds become one minute and 30 seconds.
void DateTime::AddSeconds(long long n) {
  AddMinutes(n / 60);
  _second += static_cast<int>(n % 60);
}

// The remainder is not carried: 900 plus 200 leaves 1100.
void DateTime::AddMilliseconds(long long n) {
  AddSeconds(n / 1000);
  _millisecond += static_cast<int>(n % 1000);
}

// Prints the fields as they stand, so an hour of 25 shows as 25.
std::string DateTime::GetShortTimeString() const { return format("%02d:%02d:%02d", _hour, _minute, _second); }

std::string DateTime::GetLongTimeString() const {
  char ms[16];
  // Two digits are a minimum: 5 prints as "05", 123 as "123".
  std::snprintf(ms, sizeof ms, ":%02d", _millisecond);
  return GetShortTimeString() + ms;
}

std::string DateTime::GetShortDateString() const { return format("%02d.%02d.%d", _day, _month, _year); }

std::string DateTime::GetLongDateString() const {
  // The weekday comes from the normalised date, the other parts from the raw fields;
  // GetNameOfMonth throws unless the month is 1 to 12.
  return GetNameOfDay(GetDayOfWeek()) + ", " + GetNameOfMonth(_month) + " " + std::to_string(_day) + ", " +
         std::to_string(_year);
}

std::string DateTime::GetAsString() const { return GetShortDateString() + " - " + GetShortTimeString(); }

bool DateTime::IsValidMonth(int month) { return month >= 1 && month <= 12; }

// The answer for February depends on this object's year, through the table.
bool DateTime::IsValidDayOfMonth(int day, int month) const {
  return IsValidMonth(month) && day >= 1 && day <= GetDaysOfMonth(month);
}

bool DateTime::IsValidYear(int year) { return year >= 0; }
bool DateTime::IsValidHour(int hour) { return hour >= 0 && hour <= 24; }
bool DateTime::IsValidMinute(int minute) { return minute >= 0 && minute <= 60; }
bool DateTime::IsValidSecond(int second) { return second >= 0 && second <= 60; }
bool DateTime::IsValidMillisecond(int millisecond) { return millisecond >= 0 && millisecond <= 1000; }
bool DateTime::IsValidWeekday(int weekday) { return weekday >= 0 && weekday <= 7; }

// 2012 and 2000 are leap years, 1900 is not.
bool DateTime::IsYearLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::GetDaysOfMonth(int month) const { return IsValidMonth(month) ? _daysPerMonth[month - 1] : -1; }

const std::string& DateTime::GetNameOfMonth(int month) const {
  if (!IsValidMonth(month)) throw Exception("Month %d is not in valid range ( %d - %d )", month, 1, 12);
  return kMonthNames[month - 1];
}

const std::string& DateTime::GetNameOfDay(int weekday) const {
  if (!IsValidWeekday(weekday)) throw Exception("Day %d is not in valid weekday range ( %d - %d )", weekday, 0, 7);
  // 0 and 7 both pick Sunday at index 6; 1 picks Monday at index 0.
  return kDayNames[weekday == 0 ? 6 : weekday - 1];
}
