#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

class Node;

// A change applied to a node over time. The manager drives it with step(dt); update(t) sees t in [0, 1].
class Motion : public RefCounted {
 public:
  virtual float duration() const { return 0; }
  virtual void start(Node* target) { _target = target; }
  virtual void update(float t) = 0;
  virtual void stop() { _target = nullptr; }
  virtual bool isDone() const = 0;
  // Advances by dt scaled seconds.
  virtual void step(float dt) = 0;
  virtual Motion* copy() const = 0;
  virtual Motion* reversed() const { return copy(); }
  Node* target() const { return _target; }
  int tag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Node* _target = nullptr;  // not retained: the manager retains the node while the motion runs

 private:
  int _tag = -1;
};

// A motion that completes in the step that reaches it.
class InstantMotion : public Motion {
 public:
  void start(Node* target) override {
    Motion::start(target);
    _done = false;
  }
  void step(float) override {
    update(1);
    _done = true;
  }
  bool isDone() const override { return _done; }

 private:
  bool _done = false;
};

// A motion lasting a duration; each step adds dt and updates with elapsed / duration.
class TimedMotion : public Motion {
 public:
  explicit TimedMotion(float duration) : _duration(duration > 0 ? duration : 0) {}
  float duration() const override { return _duration; }
  void start(Node* target) override {
    Motion::start(target);
    _elapsed = 0;
    _first = true;
  }
  void step(float dt) override;
  bool isDone() const override { return !_first && _elapsed >= _duration; }
  float elapsed() const { return _elapsed; }

 private:
  float _duration;
  float _elapsed = 0;
  bool _first = true;
};

// Anything with a percentage a progress motion can drive.
class PercentageHolder {
 public:
  virtual ~PercentageHolder() = default;
  virtual float percentage() const = 0;
  virtual void setPercentage(float p) = 0;
};

// Runs motions: each retains its node until it ends. A motion started during a step gets its first update
// in the next motion phase; motions pause with their node.
class Motions {
 public:
  static Motions& shared();
  void run(Motion* m, Node* target);
  void stop(Motion* m);
  void stopByTag(Node* target, int tag);
  void stopAll(Node* target);
  void pause(Node* target);
  void resume(Node* target);
  std::size_t countFor(Node* target) const;
  std::size_t count() const { return _running.size(); }
  void tick(float scaledDt);

 private:
  struct Running {
    Retained<Motion> motion;
    Retained<Node> node;
    bool fresh;
    bool dead = false;
  };
  std::vector<std::shared_ptr<Running>> _running;
  std::map<Node*, bool> _paused;
  bool _ticking = false;
  void compact();
};

namespace motion {

Motion* moveTo(float d, const Point& p);
Motion* moveBy(float d, const Point& delta);
Motion* jumpTo(float d, const Point& p, float height, int jumps);
Motion* splineTo(float d, const std::vector<Point>& points, float tension);
Motion* rotateTo(float d, float degrees);
Motion* rotateBy(float d, float degrees);
Motion* scaleTo(float d, float s);
Motion* scaleTo(float d, float sx, float sy);
Motion* scaleBy(float d, float s);
Motion* fadeTo(float d, std::uint8_t opacity);
Motion* fadeIn(float d);
Motion* fadeOut(float d);
Motion* tintTo(float d, const Rgb& colour);
Motion* blink(float d, int times);
// Targets a node that is a PercentageHolder (progress fills).
Motion* progressTo(float d, float percent);
Motion* progressFromTo(float d, float from, float to);
Motion* place(const Point& p);
Motion* show();
Motion* hide();
Motion* removeSelf(bool cleanup = true);
Motion* wait(float d);
Motion* call(std::function<void()> fn);
Motion* sequence(std::vector<Motion*> steps);
// The longest member sets the duration.
Motion* together(std::vector<Motion*> members);
Motion* repeat(Motion* m, unsigned times);
Motion* forever(Motion* m);
Motion* easeIn(Motion* m, float rate);
Motion* easeOut(Motion* m, float rate);
Motion* easeInOut(Motion* m, float rate);

}  // namespace motion
}  // namespace engine
