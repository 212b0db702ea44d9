#pragma once

#include <map>
#include <mutex>
#include <string>

namespace desktop {

// Occurrences the script waits on, counted from the start of the run ("notification onPlatformLogined",
// "reply GetResourceServlet"). Each wait takes one. Any thread.
class EventCounts {
 public:
  void add(const std::string& key);
  // True, and one fewer left, when an occurrence is waiting to be taken.
  bool take(const std::string& key);
  int count(const std::string& key) const;

 private:
  mutable std::mutex _mutex;
  std::map<std::string, int> _counts;
};

}  // namespace desktop
