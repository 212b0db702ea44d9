#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers touches to targeted handlers in ascending priority (ties in registration order). A began goes
// to each handler in turn and stops after one that claims it and swallows; the claimers of a touch id get
// its moved, ended and cancelled. Handlers are not retained. Changes made during a dispatch take effect
// after that event; a handler removed meanwhile gets no further call. Main thread only.
class TouchRouter {
 public:
  static TouchRouter& shared();

  // Adding a handler again updates its priority and swallow flag.
  void add(TouchHandler* handler, int priority, bool swallows);
  void remove(TouchHandler* handler);
  bool contains(const TouchHandler* handler) const;
  // Re-sorts; nothing for a handler that is not registered.
  void setPriority(TouchHandler* handler, int priority);
  // 0 for a handler that is not registered.
  int priorityOf(const TouchHandler* handler) const;
  void setSwallows(TouchHandler* handler, bool swallows);
  std::size_t handlerCount() const { return _entries.size(); }

  // The one process-wide switch: while off every event is dropped (ended and cancelled still clear claims).
  void setDelivery(bool on) { _delivery = on; }
  bool delivery() const { return _delivery; }

  // From the host or the test harness.
  void began(Touch* touch);
  void moved(Touch* touch);
  void ended(Touch* touch);
  void cancelled(Touch* touch);
  void dispatch(TouchPhase phase, Touch* touch);
  // Dispatches the touch (retained meanwhile) in the given phase at the next frame step.
  void reinject(Touch* touch, TouchPhase phase);

 private:
  struct Entry {
    TouchHandler* handler;
    int priority;
    bool swallows;
    std::uint64_t order;
    bool alive = true;
  };
  using EntryPtr = std::shared_ptr<Entry>;

  TouchRouter() = default;
  EntryPtr find(const TouchHandler* handler) const;
  void sort();
  void deliverToClaimers(TouchPhase phase, Touch* touch);

  std::vector<EntryPtr> _entries;  // sorted by priority, then order
  std::map<int, std::vector<EntryPtr>> _claims;
  std::uint64_t _nextOrder = 1;
  bool _delivery = true;
};

}  // namespace engine
