#pragma once

#include <string>

namespace engine {

// Told by a timeline manager when one of its timelines completes.
class TimelineListener {
 public:
  virtual ~TimelineListener() = default;
  virtual void onTimelineCompleted(const std::string& name) = 0;
};

}  // namespace engine
