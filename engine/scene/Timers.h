#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefCounted.h"

namespace engine {

// The scheduler: named timers per target. A target is retained while it has a timer. Timers of a node
// start paused unless the node runs, pause on exit, resume on enter and are cancelled by cleanup.
class Timers {
 public:
  using Fn = std::function<void(float dt)>;
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

  static Timers& shared();

  // Repeat r means r + 1 runs. The first run comes after delay when positive, else after one interval;
  // interval 0 runs every tick. Scheduling an existing (target, key) updates it in place.
  void schedule(RefCounted* target, const std::string& key, float interval, Fn fn, unsigned repeat = kForever,
                float delay = 0, bool paused = false);
  void once(RefCounted* target, const std::string& key, float delay, Fn fn);
  // Every tick, ordered by ascending priority (then registration), before the interval timers.
  void everyFrame(RefCounted* target, const std::string& key, int priority, Fn fn);
  void cancel(RefCounted* target, const std::string& key);
  void cancelAll(RefCounted* target);
  // Cancels every timer of every target (the run has ended).
  void clear();
  void pause(RefCounted* target);
  void resume(RefCounted* target);
  bool isPaused(RefCounted* target) const;
  bool isScheduled(RefCounted* target, const std::string& key) const;
  std::size_t count() const;

  void setTimeScale(float s) { _timeScale = s; }
  float timeScale() const { return _timeScale; }

  // One tick of dt unscaled seconds (the frame step calls it).
  void tick(float dt);

 private:
  struct Entry {
    RefCounted* target;
    std::string key;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kForever;
    unsigned runs = 0;
    bool everyFrame = false;
    int priority = 0;
    std::uint64_t order = 0;
    double elapsed = 0;
    bool delayDone = false;
    bool dead = false;
    bool fresh = true;  // scheduled during the current tick
    Fn fn;
  };
  struct TargetInfo {
    int timers = 0;
    bool paused = false;
  };
  using EntryPtr = std::shared_ptr<Entry>;

  Timers() = default;
  EntryPtr find(RefCounted* target, const std::string& key) const;
  void add(EntryPtr e, bool paused);
  void kill(const EntryPtr& e);
  void fire(const EntryPtr& e, float arg, bool last);
  void compact();

  std::vector<EntryPtr> _frameEntries;     // sorted by priority, then order
  std::vector<EntryPtr> _intervalEntries;  // registration order
  std::map<std::pair<RefCounted*, std::string>, EntryPtr> _byKey;
  std::map<RefCounted*, TargetInfo> _targets;
  std::vector<RefCounted*> _toRelease;
  std::uint64_t _nextOrder = 1;
  float _timeScale = 1.0f;
  bool _ticking = false;
};

}  // namespace engine
