#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

// The base of every time-limited activity pane: a layer whose tag is its activity id. The windows are those of
// the activity row of that id. Times are 64-bit seconds so dates past 2038 compare right; a missing or
// unreadable time is 2147483647, a window that never starts and never ends.
class AbstractActivityPane : public engine::InputLayer {
 public:
  static constexpr std::int64_t kMissingTime = 2147483647;

  // "%Y-%m-%d-%H:%M:%S" as local time with daylight saving off; kMissingTime for a text that does not match.
  static std::int64_t toTimestamp(const std::string& text);
  // Open from the first second of the activity window through the last of the reward window, by the server
  // clock; false for an unknown id.
  static bool activityIsOpen(int activityId);

  // Brings the pane up to date when it is shown.
  virtual void activatePane() = 0;

  // The named time of the row whose id is this pane's tag.
  std::int64_t getTimestampBy(const std::string& name) const;
  std::int64_t activityBeginTimestamp() const { return getTimestampBy("activityBeginTime"); }
  std::int64_t activityEndTimestamp() const { return getTimestampBy("activityEndTime"); }
  std::int64_t rewardBeginTimestamp() const { return getTimestampBy("rewardBeginTime"); }
  std::int64_t rewardEndTimestamp() const { return getTimestampBy("rewardEndTime"); }

 private:
  static std::int64_t timestampOf(int activityId, const std::string& name);
};
