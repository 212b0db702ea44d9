#pragma once

#include <memory>

#include "desktop/EventCounts.h"
#include "desktop/NetActivity.h"
#include "desktop/Transcript.h"

namespace desktop {

// Where the host's watchers report. Shared, so a watcher left installed in an engine service, or a closure
// still queued for the main thread, never outlives what it writes to.
struct HostSinks {
  std::shared_ptr<Transcript> transcript;
  std::shared_ptr<NetActivity> activity;
  std::shared_ptr<EventCounts> events;
};

}  // namespace desktop
