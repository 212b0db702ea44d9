#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

// The free-draw display a gacha cell and its confirm layer share: either the free draws counted, or the time
// left until the next free one, run on the device clock from the moment it was loaded.
class GachaCountdown {
 public:
  // The four labels; any may be null.
  struct Labels {
    engine::Node* countTitle = nullptr;
    engine::Node* count = nullptr;
    engine::Node* leftTimeTitle = nullptr;
    engine::Node* leftTime = nullptr;
  };

  // "H:MM:SS"-like, each part zero-padded to two digits at least (hours may run longer).
  static std::string format(double secondsLeft);
  // The device clock in whole seconds, as the countdowns read it.
  static std::int64_t localNow();
  // Of a gacha's configuration object; 0 for a missing or non-integer value (a null gacha reads all 0).
  static int value(const Json::Value& gacha, const char* key);

  void hideAll(const Labels& labels) const;
  // The count labels with the shown count.
  void showCount(const Labels& labels, int count);
  // The two time labels, counting down from `seconds` from now on.
  void startCooldown(const Labels& labels, double seconds);
  // One frame: the time label follows the clock; once the cool-down has run out the count labels show at
  // least one free draw.
  void update(const Labels& labels);

  double remaining() const { return _remaining; }
  int shownCount() const { return _shownCount; }
  void setShownCount(int count) { _shownCount = count; }
  std::int64_t startTime() const { return _startTime; }
  void setStartTime(std::int64_t seconds) { _startTime = seconds; }

 private:
  double _remaining = 0;
  int _shownCount = 0;
  std::int64_t _startTime = 0;
};
