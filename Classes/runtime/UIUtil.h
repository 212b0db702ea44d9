#pragma once

#include <ctime>
#include <string>

// The device clock and the time-ago texts of the screens. Local-time conversions: main thread only.
class UIUtil {
 public:
  // Milliseconds since 1970 on the device clock.
  static long long getSystemMilTime();
  // The local broken-down time of Unix seconds; 0 means now.
  static std::tm getDate(long seconds);
  // How long ago a moment (ms since 1970) was: "msg_37" for under a minute (or the future), then minutes,
  // hours and days followed by "msg_38" to "msg_40", and "msg_41" alone from seven days on.
  static std::string getTimeInterval(long long ms);
  // The same up to an hour; older moments as their local "MM.DD hh:mm".
  static std::string getTimeIntervalOrDate(long long ms);
};
