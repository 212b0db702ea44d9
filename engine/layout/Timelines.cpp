/*
 * Plays the timelines of a root node, one at a time. run() applies the first keys and starts the
 * root's timer; step() adds up time, fires the calls that are due and ends in complete(), which
 * applies the last keys, reports to the listener, then the callback, and chains to the next
 * timeline. Nothing is interpolated between first and last key. Handlers may call back into the
 * manager, so _runs and _cleanups are compared with saved copies before work goes on.
 */
#include "engine/layout/Timelines.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutImages.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

const char* const kTimerKey = "engine.timelines";
// Frame steps of 1/60 s add up just short of whole durations; a hair's breadth counts as reached.
constexpr float kEpsilon = 1e-6f;

void applyKey(Node* node, TrackProperty property, const TrackKey& key) {
  switch (property) {
    case TrackProperty::Position:
      node->setPosition(key.point);
      break;
    case TrackProperty::Scale:
      node->setScaleX(key.point.x);
      node->setScaleY(key.point.y);
      break;
    case TrackProperty::Rotation:
      node->setRotation(key.number);
      break;
    case TrackProperty::Opacity:
      // The number must already lie in 0 to 255, as converting a float outside the target's range
      // is undefined.
      node->setOpacity(static_cast<std::uint8_t>(key.number));
      break;
    case TrackProperty::Color:
      node->setColor(key.color);
      break;
    case TrackProperty::Visible:
      node->setVisible(key.flag);
      break;
    case TrackProperty::Frame:
      if (auto* sprite = dynamic_cast<Sprite*>(node))
        if (SpriteFrame* frame = LayoutImages::frame(key.frame)) sprite->setFrame(frame);
      break;
  }
}

}  // namespace

Timelines* Timelines::attach(Node* root) {
  if (!root) return nullptr;
  auto* t = new Timelines();
  t->_root = root;
  root->setTimelines(t);
  t->release();  // the root holds it
  return t;
}

Timelines* Timelines::of(const Node* node) { return node ? dynamic_cast<Timelines*>(node->timelines()) : nullptr; }

Timelines::~Timelines() {
  // A root being destroyed has no timers left (they would retain it).
  Node* root = _root.get();
  if (root && root->refCount() > 0) root->cancelTimer(kTimerKey);
}

void Timelines::add(Timeline timeline) {
  for (auto& t : _timelines) {
    if (t.name == timeline.name) {
      t = std::move(timeline);
      return;
    }
  }
  _timelines.push_back(std::move(timeline));
}

// The pointer holds only until the next add(), which may overwrite the entry or reallocate the
// vector.
const Timelines::Timeline* Timelines::find(const std::string& name) const {
  for (const auto& t : _timelines)
    if (t.name == name) return &t;
  return nullptr;
}

bool Timelines::has(const std::string& name) const { return find(name) != nullptr; }

float Timelines::duration(const std::string& name) const {
  const Timeline* t = find(name);
  return t ? t->duration : 0;
}

std::vector<std::string> Timelines::names() const {
  std::vector<std::string> out;
  for (const auto& t : _timelines) out.push_back(t.name);
  return out;
}

void Timelines::run(const std::string& name) {
  const Timeline* t = find(name);
  Node* root = _root.get();
  if (!t || !root) {
    Log::logf(LogLevel::Warn, "engine", "timelines of %s: no timeline \"%s\"", root ? root->className().c_str() : "?",
              name.c_str());
    return;
  }
  // The replaced timeline jumps to its last keys before the new first keys apply, so nodes that
  // only the old one touches still reach their end state.
  if (const Timeline* current = find(_running)) applyKeys(*current, true);
  ++_runs;
  _running = t->name;
  _elapsed = 0;
  _nextCall = 0;
  applyKeys(*t, false);
  if (!root->hasTimer(kTimerKey)) root->every(kTimerKey, 0, [this](float dt) { step(dt); });
}

void Timelines::stop() {
  // Makes a step() in progress return after its current handler. Unlike replacement by run(),
  // stopping applies no last keys.
  ++_runs;
  _running.clear();
  if (Node* root = _root.get()) root->cancelTimer(kTimerKey);
}

void Timelines::setListener(TimelineListener* listener) {
  _listener = listener;
  // Null for a listener that isn't RefCounted; such a listener isn't kept alive and must be unset
  // before it is destroyed.
  _listenerHold = dynamic_cast<RefCounted*>(listener);
}

void Timelines::setCompletedCallback(RefCounted* target, std::function<void()> fn) {
  _callbackTarget = target;
  _callback = std::move(fn);
}

void Timelines::onOwnerCleanup() {
  // The root's timers are cancelled with it; what the manager retains goes so the root can be freed.
  ++_cleanups;
  ++_runs;
  _running.clear();
  _listener = nullptr;
  _listenerHold.reset();
  _callback = nullptr;
  _callbackTarget.reset();
}

void Timelines::applyKeys(const Timeline& t, bool last) {
  for (const auto& track : t.tracks)
    if (Node* node = track.node.get()) applyKey(node, track.property, last ? track.last : track.first);
}

void Timelines::step(float dt) {
  // A handler may drop the last other reference to this manager, and the loop still reads its
  // members afterwards.
  Retained<Timelines> keep(this);
  const std::uint64_t run = _runs;
  _elapsed += dt;
  while (true) {
    // Handlers may run, stop or add timelines: look the running one up again after each.
    const Timeline* t = find(_running);
    if (!t || run != _runs) return;
    bool ending = _elapsed + kEpsilon >= t->duration;
    // At the end all remaining calls fire, even those set past the duration. With duration 1 and
    // calls at 0.5 and 3, a first step of 0.6 fires one call; a second step of 0.6 reaches 1.2,
    // fires the other and completes.
    if (_nextCall < t->calls.size() && (ending || t->calls[_nextCall].at <= _elapsed + kEpsilon)) {
      // The function is copied and the index advanced before the call, since the handler may
      // replace this timeline or start another.
      auto fn = t->calls[_nextCall++].fn;
      if (fn) fn();
      continue;
    }
    if (ending) complete();
    return;
  }
}

void Timelines::complete() {
  Retained<Node> root(_root.get());
  const Timeline* t = find(_running);
  applyKeys(*t, true);
  // Copied because a handler's add() can invalidate t. Clearing _running before the reports lets a
  // handler's run() start without applying these last keys again.
  const std::string name = t->name;
  const std::string next = t->next;
  ++_runs;
  _running.clear();
  _lastCompleted = name;
  const std::uint64_t cleanups = _cleanups;
  Retained<RefCounted> listenerHold = _listenerHold;
  if (TimelineListener* l = _listener) l->onTimelineCompleted(name);
  if (cleanups != _cleanups) return;
  // Read after the listener has run, so a callback the listener sets is used for this same
  // completion.
  Retained<RefCounted> callbackHold = _callbackTarget;
  if (auto fn = _callback) fn();
  if (cleanups != _cleanups) return;
  if (!next.empty()) run(next);
  // The timer is kept when the chain or a handler has started another timeline, as run() reuses
  // it.
  if (_running.empty() && root) root->cancelTimer(kTimerKey);
}

}  // namespace engine
