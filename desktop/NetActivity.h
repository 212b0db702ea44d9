#pragma once

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace desktop {

// How many requests and connections are waiting for an answer right now: those the host's watchers count, and
// those of carriers the watchers do not sit under, which report their own count. While any is, a headless run
// keeps game time in step with real time, so no game time-out runs out before a real peer could have answered.
// Any thread; sources are added before the frames start.
class NetActivity {
 public:
  using Source = std::function<int()>;

  void begin() { ++_waiting; }
  void end(int n = 1) { _waiting -= n; }
  // A carrier's own count of the answers it still owes; asked at every look, from the thread that looks.
  void addSource(Source source) { _sources.push_back(std::move(source)); }
  bool busy() const { return waiting() > 0; }
  int waiting() const {
    int n = _waiting.load();
    for (const Source& source : _sources) n += source();
    return n;
  }

 private:
  std::atomic<int> _waiting{0};
  std::vector<Source> _sources;
};

}  // namespace desktop
