/*
 * Keeps one tally per key under a single mutex: after two adds of a key, two takes succeed and a
 * third returns false, leaving the tally at zero.
 */
#include "desktop/EventCounts.h"

namespace desktop {

void EventCounts::add(const std::string& key) {
  std::lock_guard<std::mutex> lock(_mutex);
  ++_counts[key];
}

bool EventCounts::take(const std::string& key) {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = _counts.find(key);
  if (it == _counts.end() || it->second <= 0) return false;
  --it->second;
  return true;
}

int EventCounts::count(const std::string& key) const {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = _counts.find(key);
  return it == _counts.end() ? 0 : it->second;
}

}  // namespace desktop
