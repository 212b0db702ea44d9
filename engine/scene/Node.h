#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Timers.h"

namespace engine {

class Node;
class Motion;

// A named part attached to a node that hears its owner enter and exit.
class Component : public RefCounted {
 public:
  explicit Component(std::string name) : _name(std::move(name)) {}
  const std::string& name() const { return _name; }
  Node* owner() const { return _owner; }
  virtual void onOwnerEnter() {}
  virtual void onOwnerExit() {}

 private:
  friend class Node;
  std::string _name;
  Node* _owner = nullptr;  // not retained: the owner retains the component
};

// What a node keeps in its timelines slot (the layout reader's manager): told when the node is cleaned up,
// so it can stop and drop what it retains without being dropped itself.
class TimelineSlot : public RefCounted {
 public:
  virtual void onOwnerCleanup() = 0;
};

// The scene-graph node. Parents retain children. Values that only affect drawing are kept as readable values.
class Node : public RefCounted {
 public:
  Node() = default;
  static Node* create();
  virtual bool init() { return true; }
  ~Node() override;

  // Tree. The shorter forms reach the virtual three-argument one.
  void addChild(Node* child);
  void addChild(Node* child, int z);
  virtual void addChild(Node* child, int z, int tag);
  virtual void setParent(Node* parent) { _parent = parent; }
  void removeFromParent(bool cleanup = true);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  Node* childByTag(int tag) const;
  // Insertion order.
  const std::vector<Node*>& children() const { return _children; }
  // Drawing and hit order: z, then insertion.
  std::vector<Node*> childrenByZ() const;
  std::size_t childCount() const { return _children.size(); }
  Node* parent() const { return _parent; }
  int tag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  int z() const { return _z; }
  void setZ(int z);
  bool isVisible() const { return _visible; }
  virtual void setVisible(bool v) { _visible = v; }
  // Visible with every ancestor.
  bool isVisibleInTree() const;
  bool isRunning() const { return _running; }

  // Geometry.
  const Point& position() const { return _position; }
  virtual void setPosition(const Point& p) { _position = p; }
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  const Point& anchor() const { return _anchor; }
  virtual void setAnchor(const Point& a) { _anchor = a; }
  bool ignoresAnchorForPosition() const { return _ignoreAnchor; }
  void setIgnoresAnchorForPosition(bool v) { _ignoreAnchor = v; }
  const Size& contentSize() const { return _contentSize; }
  virtual void setContentSize(const Size& s) { _contentSize = s; }
  float scaleX() const { return _scaleX; }
  float scaleY() const { return _scaleY; }
  float scale() const { return _scaleX; }
  virtual void setScale(float s) { _scaleX = _scaleY = s; }
  virtual void setScaleX(float s) { _scaleX = s; }
  virtual void setScaleY(float s) { _scaleY = s; }
  float rotation() const { return _rotation; }  // degrees clockwise
  virtual void setRotation(float r) { _rotation = r; }
  Point anchorInPoints() const;
  Affine nodeToParent() const;
  Affine nodeToWorld() const;
  Rect boundingBox() const;
  Point toNodeSpace(const Point& world) const;
  Point toWorldSpace(const Point& local) const;
  Point touchToNodeSpace(const Touch* touch) const;

  // Appearance, kept as values.
  std::uint8_t opacity() const { return _opacity; }
  virtual void setOpacity(std::uint8_t o) { _opacity = o; }
  const Rgb& color() const { return _color; }
  virtual void setColor(const Rgb& c) { _color = c; }

  // Lifecycle; overrides call the base first.
  virtual void onEnter();
  virtual void onEnterTransitionFinished();
  virtual void onExitTransitionStarting();
  virtual void onExit();
  // Cancels timers and motions and tells the timeline manager, recursively.
  virtual void cleanup();

  // A retained user object (e.g. Boxed<int>).
  RefCounted* userObject() const { return _userObject.get(); }
  void setUserObject(RefCounted* o) { _userObject = o; }

  // The layout reader's timeline manager, its own slot (retained; kept across cleanup).
  TimelineSlot* timelines() const { return _timelines.get(); }
  void setTimelines(TimelineSlot* t) { _timelines = t; }

  void addComponent(Component* c);
  Component* component(const std::string& name) const;
  void removeComponent(const std::string& name);

  // Timers with this node as target.
  void every(const std::string& key, float interval, Timers::Fn fn, unsigned repeat = Timers::kForever,
             float delay = 0);
  void after(const std::string& key, float delay, Timers::Fn fn);
  void everyFrame(const std::string& key, Timers::Fn fn, int priority = 0);
  void cancelTimer(const std::string& key);
  bool hasTimer(const std::string& key) const;

  // Motions with this node as target.
  Motion* runMotion(Motion* m);
  void stopMotion(Motion* m);
  void stopMotionByTag(int tag);
  void stopAllMotions();
  std::size_t runningMotionCount() const;

 private:
  void detachChild(Node* child, std::size_t index, bool cleanup);

  std::vector<Node*> _children;  // retained
  Node* _parent = nullptr;
  int _tag = -1;
  int _z = 0;
  std::uint64_t _arrival = 0;
  bool _visible = true;
  bool _running = false;
  Point _position;
  Point _anchor;
  bool _ignoreAnchor = false;
  Size _contentSize;
  float _scaleX = 1, _scaleY = 1;
  float _rotation = 0;
  std::uint8_t _opacity = 255;
  Rgb _color;
  Retained<RefCounted> _userObject;
  Retained<TimelineSlot> _timelines;
  std::vector<Retained<Component>> _components;

  friend class InputLayer;
  friend class Scene;
};

enum class TouchMode { AllAtOnce, OneByOne };

// A window-sized node that ignores its anchor: base of screens and dialogs. With touch enabled it is a
// targeted touch handler while running (priority 0, swallowing what it claims); with keys enabled it hears
// the back and menu keys while running.
class InputLayer : public Node, public TouchHandler, public KeyHandler {
 public:
  static InputLayer* create();
  bool init() override;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  // Applies at once when registered.
  void setTouchPriority(int priority);
  int touchPriority() const { return _touchPriority; }
  void setSwallowsTouches(bool swallows);
  bool swallowsTouches() const { return _swallowsTouches; }
  // Kept as a value: every handler is targeted, one touch at a time.
  void setTouchMode(TouchMode mode) { _touchMode = mode; }
  TouchMode touchMode() const { return _touchMode; }
  // Called on entering (and when touch is enabled while running); overrides may register differently.
  virtual void registerForTouches();
  bool isRegisteredForTouches() const;

  void setKeysEnabled(bool enabled);
  bool isKeysEnabled() const { return _keysEnabled; }

  void onEnter() override;
  void onExit() override;

 private:
  void unregisterForTouches();
  bool _touchEnabled = false;
  int _touchPriority = 0;
  bool _swallowsTouches = true;
  TouchMode _touchMode = TouchMode::OneByOne;
  bool _keysEnabled = false;
};

// A layer with a fill colour (kept as a value).
class ColorLayer : public InputLayer {
 public:
  static ColorLayer* create(const Rgba& colour = Rgba{0, 0, 0, 0});
  bool init() override { return InputLayer::init(); }
  const Rgba& fill() const { return _fill; }
  void setFill(const Rgba& c) { _fill = c; }

 private:
  Rgba _fill{0, 0, 0, 0};
};

}  // namespace engine
