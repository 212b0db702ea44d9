#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayoutSpec.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Node.h"

namespace engine {

// The named timelines of one layout document, kept in its root's timelines slot. Time runs on a timer of the
// root (scaled, paused while the root is not running); completions are reported from a frame step, never
// inside run(). Main thread only.
class Timelines : public TimelineSlot {
 public:
  // A property track: its first key applies at start, its last at completion or when replaced.
  struct Track {
    WeakRef<Node> node;
    TrackProperty property = TrackProperty::Position;
    TrackKey first;
    TrackKey last;
  };
  struct Call {
    float at = 0;
    ActionBinder::CallHandler fn;
  };
  struct Timeline {
    std::string name;
    float duration = 0;
    std::string next;
    std::vector<Track> tracks;
    std::vector<Call> calls;  // by time, ties in file order
  };

  // A manager for root, put in the root's slot.
  static Timelines* attach(Node* root);
  // The manager in the node's slot, or null.
  static Timelines* of(const Node* node);
  ~Timelines() override;

  // Replaces a timeline of the same name.
  void add(Timeline timeline);
  bool has(const std::string& name) const;
  // Seconds; 0 when missing.
  float duration(const std::string& name) const;
  std::vector<std::string> names() const;
  const std::string& autoplay() const { return _autoplay; }
  void setAutoplay(const std::string& name) { _autoplay = name; }

  // Stops the running timeline without a report and starts this one; an unknown name is logged and ignored.
  void run(const std::string& name);
  // "" when none.
  const std::string& running() const { return _running; }
  const std::string& lastCompleted() const { return _lastCompleted; }
  // Halts the running timeline without a report.
  void stop();

  // Retained when it is an engine object; dropped on replacement or root cleanup.
  void setListener(TimelineListener* listener);
  TimelineListener* listener() const { return _listener; }
  // Runs after the listener on every completion; the target is retained like the listener.
  void setCompletedCallback(RefCounted* target, std::function<void()> fn);

  void onOwnerCleanup() override;

 private:
  Timelines() = default;
  const Timeline* find(const std::string& name) const;
  void step(float dt);
  void complete();
  void applyKeys(const Timeline& t, bool last);

  WeakRef<Node> _root;  // the root holds the manager
  std::vector<Timeline> _timelines;
  std::string _autoplay;
  std::string _running;
  std::string _lastCompleted;
  float _elapsed = 0;
  std::size_t _nextCall = 0;
  TimelineListener* _listener = nullptr;
  Retained<RefCounted> _listenerHold;
  Retained<RefCounted> _callbackTarget;
  std::function<void()> _callback;
  std::uint64_t _runs = 0;      // bumped by run, stop and cleanup, so work in flight sees the change
  std::uint64_t _cleanups = 0;  // bumped by cleanup, which ends a report in progress
};

}  // namespace engine
