/*
 * Runs named callbacks per target. Each live entry is in _byKey for lookup and in one of two lists
 * that give the firing order, while _targets counts a target's timers and holds its pause flag.
 * tick() walks copies of the lists, so callbacks may schedule and cancel freely: a cancelled entry
 * is only marked dead, and a new one is fresh and waits for the next tick. compact() then removes
 * the dead entries and releases targets left without timers.
 */
#include "engine/scene/Timers.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Float steps (1/60 s) add up just short of whole intervals; treat a hair's breadth as reached.
constexpr double kEpsilon = 1e-6;

// A target that is not a node has no running state and counts as running.
bool nodeRunning(RefCounted* target) {
  auto* node = dynamic_cast<Node*>(target);
  return node == nullptr || node->isRunning();
}

}  // namespace

Timers& Timers::shared() {
  static Timers* t = new Timers();  // kept until exit
  return *t;
}

Timers::EntryPtr Timers::find(RefCounted* target, const std::string& key) const {
  auto it = _byKey.find({target, key});
  return it == _byKey.end() ? nullptr : it->second;
}

// The pause flag belongs to the target, not the timer. Its first timer sets the flag and takes the
// one retain; a later timer added with paused set pauses all the others too, and one without it
// leaves the flag as it was.
void Timers::add(EntryPtr e, bool paused) {
  auto& info = _targets[e->target];
  if (info.timers == 0) {
    e->target->retain();
    info.paused = paused || !nodeRunning(e->target);
  } else if (paused) {
    info.paused = true;
  }
  info.timers++;
  e->order = _nextOrder++;
  e->fresh = _ticking;
  _byKey[{e->target, e->key}] = e;
  if (e->everyFrame) {
    // An equal priority goes after those already there, because its order is higher: adding 0 to
    // priorities 0, 0, 5 puts it third.
    auto pos = std::upper_bound(_frameEntries.begin(), _frameEntries.end(), e, [](const EntryPtr& a, const EntryPtr& b) {
      return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
    });
    _frameEntries.insert(pos, e);
  } else {
    _intervalEntries.push_back(e);
  }
}

void Timers::schedule(RefCounted* target, const std::string& key, float interval, Fn fn, unsigned repeat, float delay,
                      bool paused) {
  if (!target) return;
  // An interval timer is restarted in place, keeping its list position and its target's pause
  // state; the paused argument is not used here.
  if (auto e = find(target, key); e && !e->everyFrame) {
    e->interval = std::max(0.0f, interval);
    e->fn = std::move(fn);
    e->repeat = repeat;
    e->delay = delay;
    e->runs = 0;
    e->elapsed = 0;
    e->delayDone = false;
    // Rescheduled from a callback, the entry sits out the rest of this tick, which also ends its
    // catch-up loop in tick().
    e->fresh = _ticking;
    return;
  } else if (e) {
    // An every-frame entry lives in the other list, so it cannot be updated in place.
    kill(e);
  }
  auto e = std::make_shared<Entry>();
  e->target = target;
  e->key = key;
  e->interval = std::max(0.0f, interval);
  e->delay = delay;
  e->repeat = repeat;
  e->fn = std::move(fn);
  add(e, paused);
}

// With repeat 0 the first run brings runs to 1, which is above 0, so that run is also the last.
void Timers::once(RefCounted* target, const std::string& key, float delay, Fn fn) {
  // A zero delay runs at the next tick: one interval of 0.
  if (delay > 0)
    schedule(target, key, 0, std::move(fn), 0, delay);
  else
    schedule(target, key, 0, std::move(fn), 0, 0);
}

void Timers::everyFrame(RefCounted* target, const std::string& key, int priority, Fn fn) {
  if (!target) return;
  if (auto e = find(target, key)) {
    // With the same priority only the callable changes. The entry is not made fresh, so if its
    // turn in the current tick is still to come, the new callable runs in it.
    if (e->everyFrame && e->priority == priority) {
      e->fn = std::move(fn);
      return;
    }
    kill(e);
  }
  auto e = std::make_shared<Entry>();
  e->target = target;
  e->key = key;
  e->everyFrame = true;
  e->priority = priority;
  e->fn = std::move(fn);
  add(e, false);
}

// The key is free again at once, but the list entry stays until compact(), and the target is only
// queued for release because its destructor could run. The pause flag goes with the last timer,
// and add() works it out anew.
void Timers::kill(const EntryPtr& e) {
  if (e->dead) return;
  e->dead = true;
  e->fn = nullptr;
  _byKey.erase({e->target, e->key});
  auto it = _targets.find(e->target);
  if (it != _targets.end() && --it->second.timers == 0) {
    _targets.erase(it);
    _toRelease.push_back(e->target);
  }
  if (!_ticking) compact();
}

void Timers::cancel(RefCounted* target, const std::string& key) {
  if (auto e = find(target, key)) kill(e);
}

void Timers::cancelAll(RefCounted* target) {
  std::vector<EntryPtr> victims;
  // The map sorts by target first, so one target's timers stand side by side. They are gathered
  // before any kill, since kill() erases from this map.
  for (auto it = _byKey.lower_bound({target, std::string()}); it != _byKey.end() && it->first.first == target; ++it)
    victims.push_back(it->second);
  bool wasTicking = _ticking;
  _ticking = true;  // one compaction for the lot
  for (auto& e : victims) kill(e);
  _ticking = wasTicking;
  if (!_ticking) compact();
}

void Timers::clear() {
  // A target released here may cancel timers from its destructor: take them in rounds until none is left.
  while (!_byKey.empty()) {
    std::vector<EntryPtr> victims;
    for (auto& [key, e] : _byKey) victims.push_back(e);
    bool wasTicking = _ticking;
    _ticking = true;
    for (auto& e : victims) kill(e);
    _ticking = wasTicking;
    // Within a tick the releases wait for its end; the kills alone have emptied _byKey.
    if (!_ticking) compact();
  }
}

// Without timers there is no flag to set, so the call has no effect on timers added later.
void Timers::pause(RefCounted* target) {
  auto it = _targets.find(target);
  if (it != _targets.end()) it->second.paused = true;
}

void Timers::resume(RefCounted* target) {
  auto it = _targets.find(target);
  if (it != _targets.end()) it->second.paused = false;
}

bool Timers::isPaused(RefCounted* target) const {
  auto it = _targets.find(target);
  return it != _targets.end() && it->second.paused;
}

bool Timers::isScheduled(RefCounted* target, const std::string& key) const { return find(target, key) != nullptr; }

std::size_t Timers::count() const { return _byKey.size(); }

void Timers::fire(const EntryPtr& e, float arg, bool last) {
  // Copy the callable first: the run may cancel or replace its own timer, and a last run is removed
  // before it is called so that it can schedule the same key again.
  Fn fn = e->fn;
  // This runs inside a tick, so even a target losing its final timer stays retained until
  // compact(), after the callback has returned.
  if (last) kill(e);
  if (fn) fn(arg);
}

void Timers::tick(float dt) {
  float sdt = dt * _timeScale;
  _ticking = true;
  auto frameSnapshot = _frameEntries;
  for (auto& e : frameSnapshot) {
    if (e->dead || e->fresh || isPaused(e->target)) continue;
    fire(e, sdt, false);
  }
  auto intervalSnapshot = _intervalEntries;
  for (auto& e : intervalSnapshot) {
    if (e->dead || e->fresh || isPaused(e->target)) continue;
    e->elapsed += sdt;
    if (!e->delayDone && e->delay > 0) {
      if (e->elapsed + kEpsilon < e->delay) continue;
      // The time beyond the delay counts towards the first interval. With delay 0.5, interval 0.2
      // and 0.75 elapsed, the delayed run gets 0.5, one interval run follows from the remaining
      // 0.25, and 0.05 is kept.
      e->elapsed -= e->delay;
      e->delayDone = true;
      e->runs++;
      bool last = e->repeat != kForever && e->runs > e->repeat;
      fire(e, e->delay, last);
      if (last || e->dead || e->fresh) continue;
    }
    e->delayDone = true;
    if (e->interval <= 0) {
      e->elapsed = 0;
      e->runs++;
      bool last = e->repeat != kForever && e->runs > e->repeat;
      fire(e, sdt, last);
      continue;
    }
    // A long tick is caught up in whole intervals: 0.35 s at interval 0.1 gives three runs of 0.1
    // and keeps 0.05. With repeat 2 the third run is the last.
    while (!e->dead && !e->fresh && e->elapsed + kEpsilon >= e->interval) {
      e->elapsed -= e->interval;
      e->runs++;
      bool last = e->repeat != kForever && e->runs > e->repeat;
      fire(e, e->interval, last);
      if (last) break;
      // A callback that paused its target stops the catch-up; the time left in elapsed is used
      // after resume.
      if (isPaused(e->target)) break;
    }
  }
  // The live lists are walked here, not the copies, because entries added during the tick are only
  // in these.
  for (auto& e : _frameEntries) e->fresh = false;
  for (auto& e : _intervalEntries) e->fresh = false;
  _ticking = false;
  compact();
}

void Timers::compact() {
  auto deadOf = [](const EntryPtr& e) { return e->dead; };
  _frameEntries.erase(std::remove_if(_frameEntries.begin(), _frameEntries.end(), deadOf), _frameEntries.end());
  _intervalEntries.erase(std::remove_if(_intervalEntries.begin(), _intervalEntries.end(), deadOf),
                         _intervalEntries.end());
  // Releasing a target may destroy it, and its destructor may cancel more timers.
  while (!_toRelease.empty()) {
    // The batch is moved out first, so a destructor that cancels timers queues into a list that is
    // not being walked; the loop picks up what it added.
    auto batch = std::move(_toRelease);
    _toRelease.clear();
    for (auto* t : batch) t->release();
  }
}

}  // namespace engine
