/*
 * Keeps a tree of retained children and links it to timers, motions, components and input routing.
 * A node is running between onEnter and onExit, and children added to a running parent enter at
 * once. Leaving pauses timers and halts motions, while cleanup discards them for good. Hooks may
 * change the tree as it is walked, so those walks use a copy of the child list with each child
 * retained. Transforms are built on demand from position, rotation, scale and anchor, and
 * multiplied up the parent chain.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/KeyRouter.h"
#include "engine/input/TouchRouter.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {
// Shared by all nodes; a higher number means a later arrival, which breaks ties between equal z
// values.
std::uint64_t gArrival = 0;
}

Node* Node::create() { return makeAutoreleased<Node>(); }

// Children are orphaned before release, so one that is retained elsewhere doesn't keep a pointer
// to this dead node. Components get the same treatment.
Node::~Node() {
  for (auto* c : _children) {
    c->_parent = nullptr;
    c->release();
  }
  _children.clear();
  for (auto& comp : _components) comp->_owner = nullptr;
}

// A null child passes through with default values and is rejected by the full overload.
void Node::addChild(Node* child) { addChild(child, child ? child->_z : 0, child ? child->_tag : -1); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->_tag : -1); }

// Refuses a null child, the node itself, and a child that still has a parent, which must be
// removed from there first. On success the parent holds one reference, given back in detachChild
// or the destructor.
void Node::addChild(Node* child, int z, int tag) {
  if (!child) return;
  if (child->_parent) {
    Log::logf(LogLevel::Error, "engine", "addChild: %s already has a parent", child->className().c_str());
    return;
  }
  if (child == this) return;
  child->retain();
  child->_z = z;
  child->_tag = tag;
  child->_arrival = ++gArrival;
  _children.push_back(child);
  // The parent is set before the enter hooks, so they can already look up the tree.
  child->setParent(this);
  if (_running) {
    child->onEnter();
    child->onEnterTransitionFinished();
  }
}

// Takes a new arrival number even when z is unchanged, which moves the node behind its earlier
// siblings of equal z in the sort order.
void Node::setZ(int z) {
  _z = z;
  _arrival = ++gArrival;
}

void Node::removeFromParent(bool cleanup) {
  if (_parent) _parent->removeChild(this, cleanup);
}

// The exit hooks and cleanup run while the child is still in the list with its parent set.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
  if (child->_running) {
    child->onExitTransitionStarting();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Index may have moved if a hook changed the children; find the child again.
  auto it = std::find(_children.begin(), _children.end(), child);
  // A hook already removed the child, and that removal released it, so releasing here would be
  // once too often.
  if (it == _children.end()) return;
  (void)index;
  _children.erase(it);
  child->setParent(nullptr);
  // Comes last, since it may destroy the child.
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

// Children that an earlier removal's hooks have already taken out are ignored by removeChild; the
// extra reference keeps the pointer valid until then.
void Node::removeAllChildren(bool cleanup) {
  auto snapshot = _children;
  for (auto* c : snapshot) c->retain();
  for (auto* c : snapshot) {
    removeChild(c, cleanup);
    c->release();
  }
}

// Searches direct children in list order and returns the first match.
Node* Node::childByTag(int tag) const {
  for (auto* c : _children)
    if (c->_tag == tag) return c;
  return nullptr;
}

// Returns a sorted copy and leaves the child list as it is. With A at z 1, B at 0 and C at 1,
// added in that order, the result is B, A, C; calling setZ(1) on A makes it B, C, A.
std::vector<Node*> Node::childrenByZ() const {
  std::vector<Node*> sorted = _children;
  std::stable_sort(sorted.begin(), sorted.end(), [](Node* a, Node* b) {
    return a->_z < b->_z || (a->_z == b->_z && a->_arrival < b->_arrival);
  });
  return sorted;
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->_parent)
    if (!n->_visible) return false;
  return true;
}

// The anchor is a fraction of the content size: (0.5, 0.5) on 100 by 40 gives (50, 20).
Point Node::anchorInPoints() const {
  return {_anchor.x * _contentSize.width, _anchor.y * _contentSize.height};
}

// The last transform added acts first on a local point: anchor shift, scale, rotation, then
// position, so the anchor lands on the position. For position (200, 100), size 100 by 40, a
// centred anchor and scale 2, local (0, 0) maps to (100, 60). When the anchor is ignored, the
// local origin lands on the position.
Affine Node::nodeToParent() const {
  Point ap = _ignoreAnchor ? Point::Zero : anchorInPoints();
  Affine t = Affine::translation(_position.x, _position.y);
  if (_rotation != 0) t = t.concat(Affine::rotationClockwise(_rotation));
  if (_scaleX != 1 || _scaleY != 1) t = t.concat(Affine::scaling(_scaleX, _scaleY));
  if (ap.x != 0 || ap.y != 0) t = t.concat(Affine::translation(-ap.x, -ap.y));
  return t;
}

Affine Node::nodeToWorld() const {
  Affine t = nodeToParent();
  for (const Node* p = _parent; p; p = p->_parent) t = p->nodeToParent().concat(t);
  return t;
}

// The result is in the parent's space and covers this node's own content size, not its children.
Rect Node::boundingBox() const { return nodeToParent().apply(Rect(Point::Zero, _contentSize)); }

Point Node::toNodeSpace(const Point& world) const { return nodeToWorld().inverted().apply(world); }

Point Node::toWorldSpace(const Point& local) const { return nodeToWorld().apply(local); }

Point Node::touchToNodeSpace(const Touch* touch) const { return touch ? toNodeSpace(touch->location()) : Point::Zero; }

void Node::onEnter() {
  // Set before the children are visited, so a child added by a hook enters through addChild; the
  // test in the loop then skips children already running.
  _running = true;
  Timers::shared().resume(this);
  Motions::shared().resume(this);
  auto snapshot = _children;
  for (auto* c : snapshot) c->retain();
  for (auto* c : snapshot) {
    // An earlier sibling's hook may have moved this child elsewhere, so its parent is checked
    // again.
    if (c->_parent == this && !c->_running) c->onEnter();
    c->release();
  }
  for (auto& comp : _components) comp->onOwnerEnter();
}

void Node::onEnterTransitionFinished() {
  auto snapshot = _children;
  for (auto* c : snapshot) c->retain();
  for (auto* c : snapshot) {
    if (c->_parent == this) c->onEnterTransitionFinished();
    c->release();
  }
}

void Node::onExitTransitionStarting() {
  auto snapshot = _children;
  for (auto* c : snapshot) c->retain();
  for (auto* c : snapshot) {
    if (c->_parent == this) c->onExitTransitionStarting();
    c->release();
  }
}

// Children leave first, then components, and the running flag drops last. Motions::tick reads that
// flag, so motions halt here and keep their progress.
void Node::onExit() {
  auto snapshot = _children;
  for (auto* c : snapshot) c->retain();
  for (auto* c : snapshot) {
    if (c->_parent == this && c->_running) c->onExit();
    c->release();
  }
  for (auto& comp : _components) comp->onOwnerExit();
  Timers::shared().pause(this);
  Motions::shared().pause(this);
  _running = false;
}

// Ends timers and motions for this node and its whole subtree without changing the running flag.
void Node::cleanup() {
  Timers::shared().cancelAll(this);
  Motions::shared().stopAll(this);
  // The temporary reference keeps the slot alive through the call, even if the call makes the node
  // let go of it.
  if (_timelines) Retained<TimelineSlot>(_timelines)->onOwnerCleanup();
  auto snapshot = _children;
  for (auto* c : snapshot) c->retain();
  for (auto* c : snapshot) {
    c->cleanup();
    c->release();
  }
}

// A component belongs to one node at a time, so one that has an owner is ignored. On a running
// node it gets its enter call at once, because onEnter has already passed.
void Node::addComponent(Component* c) {
  if (!c || c->_owner) return;
  c->_owner = this;
  _components.emplace_back(c);
  if (_running) c->onOwnerEnter();
}

Component* Node::component(const std::string& name) const {
  for (auto& c : _components)
    if (c->name() == name) return c.get();
  return nullptr;
}

void Node::removeComponent(const std::string& name) {
  for (auto it = _components.begin(); it != _components.end(); ++it) {
    if ((*it)->name() == name) {
      (*it)->_owner = nullptr;
      // Erasing may drop the last reference, so the owner is cleared beforehand.
      _components.erase(it);
      return;
    }
  }
}

// Also tells the timers whether the node is outside the running tree, as onEnter and onExit resume
// and pause them by node.
void Node::every(const std::string& key, float interval, Timers::Fn fn, unsigned repeat, float delay) {
  Timers::shared().schedule(this, key, interval, std::move(fn), repeat, delay, !_running);
}

void Node::after(const std::string& key, float delay, Timers::Fn fn) {
  Timers::shared().once(this, key, delay, std::move(fn));
}

void Node::everyFrame(const std::string& key, Timers::Fn fn, int priority) {
  Timers::shared().everyFrame(this, key, priority, std::move(fn));
}

void Node::cancelTimer(const std::string& key) { Timers::shared().cancel(this, key); }

bool Node::hasTimer(const std::string& key) const {
  return Timers::shared().isScheduled(const_cast<Node*>(this), key);
}

// Returns the same motion so it can later be given to stopMotion; the caller must retain it to
// keep it beyond its run.
Motion* Node::runMotion(Motion* m) {
  Motions::shared().run(m, this);
  return m;
}

// Matches by motion alone, so it also stops m if it runs on another node.
void Node::stopMotion(Motion* m) { Motions::shared().stop(m); }

void Node::stopMotionByTag(int tag) { Motions::shared().stopByTag(this, tag); }

void Node::stopAllMotions() { Motions::shared().stopAll(this); }

std::size_t Node::runningMotionCount() const { return Motions::shared().countFor(const_cast<Node*>(this)); }

InputLayer* InputLayer::create() { return makeAutoreleased<InputLayer>(); }

// Fills the window, with the position placing the layer's local origin and not its anchor.
bool InputLayer::init() {
  setIgnoresAnchorForPosition(true);
  setContentSize(View::shared().windowSize());
  return true;
}

// Outside the running tree just the flag changes, and onEnter registers later.
void InputLayer::setTouchEnabled(bool enabled) {
  if (_touchEnabled == enabled) return;
  _touchEnabled = enabled;
  if (!isRunning()) return;
  if (enabled)
    registerForTouches();
  else
    unregisterForTouches();
}

// Stored for the next registration and also passed to the router now, for a layer already
// registered.
void InputLayer::setTouchPriority(int priority) {
  _touchPriority = priority;
  TouchRouter::shared().setPriority(this, priority);
}

void InputLayer::setSwallowsTouches(bool swallows) {
  _swallowsTouches = swallows;
  TouchRouter::shared().setSwallows(this, swallows);
}

void InputLayer::registerForTouches() { TouchRouter::shared().add(this, _touchPriority, _swallowsTouches); }

bool InputLayer::isRegisteredForTouches() const { return TouchRouter::shared().contains(this); }

void InputLayer::unregisterForTouches() { TouchRouter::shared().remove(this); }

void InputLayer::setKeysEnabled(bool enabled) {
  if (_keysEnabled == enabled) return;
  _keysEnabled = enabled;
  if (!isRunning()) return;
  if (enabled)
    KeyRouter::shared().add(this);
  else
    KeyRouter::shared().remove(this);
}

// The base call enters the children first, so child layers register for input before this one.
void InputLayer::onEnter() {
  Node::onEnter();
  if (_touchEnabled) registerForTouches();
  if (_keysEnabled) KeyRouter::shared().add(this);
}

void InputLayer::onExit() {
  Node::onExit();
  // Done whatever the flags say, so no registration outlives the layer's time in the running tree.
  unregisterForTouches();
  KeyRouter::shared().remove(this);
}

ColorLayer* ColorLayer::create(const Rgba& colour) {
  auto* l = makeAutoreleased<ColorLayer>();
  if (l) l->setFill(colour);
  return l;
}

}  // namespace engine
