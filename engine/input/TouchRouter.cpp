/*
 * Routes touches by id: began() offers a touch to the handlers in sorted order and records the
 * claimers in _claims, and the later phases go to those claimers alone. Entries are shared by the
 * handler list, the claims and the snapshots used for delivery, so clearing alive in remove()
 * reaches all of them. reinject() takes the same path, but from a closure run by a later MainQueue
 * drain.
 */
#include "engine/input/TouchRouter.h"

#include <algorithm>

#include "engine/base/MainQueue.h"

namespace engine {

TouchRouter& TouchRouter::shared() {
  static TouchRouter* r = new TouchRouter();
  return *r;
}

TouchRouter::EntryPtr TouchRouter::find(const TouchHandler* handler) const {
  for (const auto& e : _entries)
    if (e->handler == handler) return e;
  return nullptr;
}

void TouchRouter::sort() {
  std::sort(_entries.begin(), _entries.end(), [](const EntryPtr& a, const EntryPtr& b) {
    // std::sort is not stable, so order settles ties: priorities 0, -1, 0 added in that sequence
    // are visited second, first, third.
    return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
  });
}

void TouchRouter::add(TouchHandler* handler, int priority, bool swallows) {
  if (!handler) return;
  // A handler added again keeps its order number, and so its place among equal priorities.
  if (EntryPtr e = find(handler)) {
    e->priority = priority;
    e->swallows = swallows;
  } else {
    _entries.push_back(std::make_shared<Entry>(Entry{handler, priority, swallows, _nextOrder++}));
  }
  sort();
}

void TouchRouter::remove(TouchHandler* handler) {
  EntryPtr e = find(handler);
  if (!e) return;
  e->alive = false;
  _entries.erase(std::find(_entries.begin(), _entries.end(), e));
  // Claims go too, and an id left without claimers is dropped from the map.
  for (auto it = _claims.begin(); it != _claims.end();) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
    it = list.empty() ? _claims.erase(it) : std::next(it);
  }
}

bool TouchRouter::contains(const TouchHandler* handler) const { return find(handler) != nullptr; }

void TouchRouter::setPriority(TouchHandler* handler, int priority) {
  if (EntryPtr e = find(handler)) {
    e->priority = priority;
    sort();
  }
}

int TouchRouter::priorityOf(const TouchHandler* handler) const {
  EntryPtr e = find(handler);
  return e ? e->priority : 0;
}

void TouchRouter::setSwallows(TouchHandler* handler, bool swallows) {
  if (EntryPtr e = find(handler)) e->swallows = swallows;
}

void TouchRouter::began(Touch* touch) {
  if (!touch) return;
  Retained<Touch> keep(touch);
  // A new began for an id starts its claims afresh.
  _claims.erase(touch->id());
  if (!_delivery) return;
  auto snapshot = _entries;
  for (const auto& e : snapshot) {
    if (!e->alive) continue;
    bool claimed = e->handler->onTouchBegan(touch);
    // A handler that removed itself during the call is not recorded even if it returned true,
    // since remove() has already cleared its claims; nor does it swallow the touch.
    if (!claimed || !e->alive) continue;
    _claims[touch->id()].push_back(e);
    // With claimers at priorities 0 (not swallowing) and 1 (swallowing), both are recorded and a
    // handler at 2 is not offered the touch.
    if (e->swallows) break;
  }
}

void TouchRouter::deliverToClaimers(TouchPhase phase, Touch* touch) {
  if (!touch) return;
  Retained<Touch> keep(touch);
  auto it = _claims.find(touch->id());
  if (it == _claims.end()) return;
  // Copied because a callback may remove handlers or begin a new touch, changing the list in the
  // map.
  auto snapshot = it->second;
  // Erased before the delivery check and the callbacks, so the claims end even while delivery is
  // off, and a began made from a callback keeps its new claims.
  if (phase != TouchPhase::Moved) _claims.erase(it);
  if (!_delivery) return;
  for (const auto& e : snapshot) {
    if (!e->alive) continue;
    if (phase == TouchPhase::Moved)
      e->handler->onTouchMoved(touch);
    else if (phase == TouchPhase::Ended)
      e->handler->onTouchEnded(touch);
    else
      e->handler->onTouchCancelled(touch);
  }
}

void TouchRouter::moved(Touch* touch) { deliverToClaimers(TouchPhase::Moved, touch); }

void TouchRouter::ended(Touch* touch) { deliverToClaimers(TouchPhase::Ended, touch); }

void TouchRouter::cancelled(Touch* touch) { deliverToClaimers(TouchPhase::Cancelled, touch); }

void TouchRouter::dispatch(TouchPhase phase, Touch* touch) {
  if (phase == TouchPhase::Began)
    began(touch);
  else
    deliverToClaimers(phase, touch);
}

void TouchRouter::reinject(Touch* touch, TouchPhase phase) {
  if (!touch) return;
  Retained<Touch> keep(touch);
  // The closure's own Retained copy keeps the touch alive until the queue has run or dropped it.
  MainQueue::post([keep, phase] { TouchRouter::shared().dispatch(phase, keep.get()); });
}

}  // namespace engine
