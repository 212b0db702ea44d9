#pragma once

#include <json/value.h>

#include <array>
#include <optional>

namespace devserver::rules {

// The three daily energy windows of role_base.json: "opentime"n and "closetime"n ("h:m:s", both ends inside)
// and the energy "energyregen"n each gives.
class EnergyWindows {
 public:
  struct Window {
    int number = 0;  // 1 to 3
    int flag = 0;    // its place in the role's "dailyReward"
  };
  // The window a daily-reward claim id names (2, 3, 5); nothing for others.
  static std::optional<Window> forRewardId(int id);

  explicit EnergyWindows(const Json::Value& roleBase);
  // Whether window n is open at a second of the server day; a window without valid times never is.
  bool open(int number, int secondOfDay) const;
  int energy(int number) const;

 private:
  struct Times {
    int open = -1;
    int close = -1;
    int energy = 0;
  };
  // Seconds into the day of "h:m:s"; -1 when it is not such a time.
  static int secondsOf(const Json::Value& text);

  std::array<Times, 3> _windows;
};

}  // namespace devserver::rules
