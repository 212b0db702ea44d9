#pragma once

#include <string>

#include "engine/scene/Node.h"

// The base of every time-limited activity pane: a layer whose tag is its activity id. The windows are those of
// the activity row of that id.
class AbstractActivityPane : public engine::InputLayer {
 public:
  // Brings the pane up to date when it is shown.
  virtual void activatePane() = 0;
  // The row's "activityBeginTime" / "rewardEndTime" as local seconds; the largest int when the row or the time
  // is missing or unreadable.
  long activityBeginTimestamp() const;
  long rewardEndTimestamp() const;

 private:
  long timestampOf(const std::string& key) const;
};
