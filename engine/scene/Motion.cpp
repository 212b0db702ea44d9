/*
 * Changes node properties over time, from single tweens to motions that wrap other motions. A
 * builder in the motion namespace returns an autoreleased object; run retains it with its node and
 * calls start, tick calls step once per frame, and step turns elapsed time into a fraction passed
 * to update. Start captures the node's current values, so it must come before update, and stop
 * clears the target. Sequence, Together, Repeat and Ease drive their inner motions through update
 * with fractions they work out themselves, while Forever passes the time step on. Callbacks may
 * stop motions or remove nodes in the middle of a tick, which is why liveness is rechecked after
 * calls and dead entries are dropped late.
 */
#include "engine/scene/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// Negative time counts as zero, so progress can't run backwards. With a duration of 2, an elapsed
// time of 0.5 and dt 0.25, update gets 0.375. A zero duration goes straight to 1, which also
// avoids the division.
void TimedMotion::step(float dt) {
  // isDone needs this cleared: without the flag a zero-length motion would count as done before
  // its first update.
  _first = false;
  _elapsed += std::max(0.0f, dt);
  update(_duration <= 0 ? 1.0f : std::min(1.0f, _elapsed / _duration));
}

Motions& Motions::shared() {
  static Motions* m = new Motions();  // kept until exit
  return *m;
}

// A null motion or node is ignored. The entry is listed before start runs, so code called from
// start can already find and stop it.
void Motions::run(Motion* m, Node* target) {
  if (!m || !target) return;
  // An entry made during a tick is marked fresh and waits for the next tick.
  auto r = std::make_shared<Running>(Running{m, target, _ticking});
  _running.push_back(r);
  m->start(target);
}

// Ends each live entry that holds this motion, whatever its node.
void Motions::stop(Motion* m) {
  for (auto& r : _running) {
    if (!r->dead && r->motion.get() == m) {
      // Marked dead before the stop call, so a nested stop skips this entry and tick doesn't stop
      // it a second time.
      r->dead = true;
      m->stop();
    }
  }
  // During a tick the dead entry stays listed, and tick compacts at its end.
  if (!_ticking) compact();
}

// Ends just the first match in the order the motions were run. Tag -1 matches motions that were
// never given a tag.
void Motions::stopByTag(Node* target, int tag) {
  for (auto& r : _running) {
    if (!r->dead && r->node.get() == target && r->motion->tag() == tag) {
      r->dead = true;
      r->motion->stop();
      break;
    }
  }
  if (!_ticking) compact();
}

void Motions::stopAll(Node* target) {
  for (auto& r : _running) {
    if (!r->dead && r->node.get() == target) {
      r->dead = true;
      r->motion->stop();
    }
  }
  if (!_ticking) compact();
}

void Motions::pause(Node*) {}  // motions follow their node's running flag

void Motions::resume(Node*) {}

// Skips entries that were stopped during the current tick but are still listed; count() in the
// header includes them.
std::size_t Motions::countFor(Node* target) const {
  std::size_t n = 0;
  for (auto& r : _running)
    if (!r->dead && r->node.get() == target) ++n;
  return n;
}

// Steps each live entry whose node is running. A motion on a node that isn't running keeps its
// elapsed time and goes on from there later.
void Motions::tick(float dt) {
  _ticking = true;
  // The copy lets callbacks add entries without disturbing this loop, and its shared pointers keep
  // motions and nodes alive while their own code runs.
  auto snapshot = _running;
  for (auto& r : snapshot) {
    // An earlier motion in this same pass may have killed this entry, so the flag is read here and
    // not when the copy is made.
    if (r->dead || r->fresh || !r->node->isRunning()) continue;
    r->motion->step(dt);
    // The step itself may have stopped the motion, for example by removing its node with cleanup.
    if (!r->dead && r->motion->isDone()) {
      r->dead = true;
      r->motion->stop();
    }
  }
  for (auto& r : _running) r->fresh = false;
  _ticking = false;
  compact();
}

// Splits the list into live and dead entries, keeping the live ones in order. The new list is
// swapped in before old entries are let go, because dropping the last reference can destroy a
// node.
void Motions::compact() {
  std::vector<std::shared_ptr<Running>> keep;
  std::vector<std::shared_ptr<Running>> gone;
  keep.reserve(_running.size());
  for (auto& r : _running) (r->dead ? gone : keep).push_back(r);
  _running.swap(keep);
  gone.clear();  // releases motions and nodes after the list is consistent
}

namespace motion {
namespace {

// Gives up the creator's reference, so a motion lives on only if something retains it, such as a
// Running entry or a containing motion.
template <class T>
T* autoreleased(T* m) {
  m->autorelease();
  return m;
}

// In relative mode _to is an offset, turned into a fixed end point at start. From (10, 0) with
// offset (20, 0), half way gives (20, 0). The last update sets the end point directly, so rounding
// leaves no error.
class MoveTo : public TimedMotion {
 public:
  MoveTo(float d, Point to, bool relative) : TimedMotion(d), _to(to), _relative(relative) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _from = t->position();
    _end = _relative ? _from + _to : _to;
  }
  void update(float t) override {
    if (!_target) return;
    _target->setPosition(t >= 1 ? _end : _from + (_end - _from) * t);
  }
  Motion* copy() const override { return autoreleased(new MoveTo(duration(), _to, _relative)); }
  // A relative move negates its offset. An absolute one keeps its destination, since the starting
  // position isn't known until start.
  Motion* reversed() const override {
    return autoreleased(new MoveTo(duration(), _relative ? _to * -1 : _to, _relative));
  }

 private:
  Point _to, _from, _end;
  bool _relative;
};

// Adds a parabola to a straight-line move, once per jump; at least one jump is made.
class JumpTo : public TimedMotion {
 public:
  JumpTo(float d, Point to, float h, int jumps) : TimedMotion(d), _to(to), _height(h), _jumps(std::max(1, jumps)) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _from = t->position();
  }
  void update(float t) override {
    if (!_target) return;
    if (t >= 1) {
      _target->setPosition(_to);
      return;
    }
    // The fractional part is the progress within the current jump. With 2 jumps, t 0.25 gives 0.5
    // and the full height, since 4 * 0.5 * 0.5 is 1; t 0.5 gives 0, back on the straight line.
    float frac = std::fmod(t * _jumps, 1.0f);
    float y = _height * 4 * frac * (1 - frac);
    Point d = _to - _from;
    _target->setPosition({_from.x + d.x * t, _from.y + d.y * t + y});
  }
  Motion* copy() const override { return autoreleased(new JumpTo(duration(), _to, _height, _jumps)); }

 private:
  Point _to, _from;
  float _height;
  int _jumps;
};

// Moves along a cardinal spline through the points. The path begins at the first point, not at the
// node's own position, so the node jumps there on the first update. An empty list does nothing.
class SplineTo : public TimedMotion {
 public:
  SplineTo(float d, std::vector<Point> pts, float tension) : TimedMotion(d), _pts(std::move(pts)), _tension(tension) {}
  void update(float t) override {
    if (!_target || _pts.empty()) return;
    if (t >= 1) {
      _target->setPosition(_pts.back());
      return;
    }
    std::size_t n = _pts.size();
    // Each gap between points gets an equal share of the time, whatever its length. With 5 points
    // the share is 0.25, so t 0.625 falls in segment 2, half way along. The max keeps a single
    // point from dividing by zero.
    float deltaT = 1.0f / static_cast<float>(std::max<std::size_t>(1, n - 1));
    std::size_t p = static_cast<std::size_t>(t / deltaT);
    float lt = (t - deltaT * static_cast<float>(p)) / deltaT;
    // Indexes past either end repeat the end point, so the first and last segments also have four
    // control points.
    auto at = [&](long i) { return _pts[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))]; };
    long ip = static_cast<long>(p);
    Point p0 = at(ip - 1), p1 = at(ip), p2 = at(ip + 1), p3 = at(ip + 2);
    // Tension 0 gives s 0.5, the Catmull-Rom curve; tension 1 gives s 0, which removes the
    // neighbours' pull and leaves straight segments.
    float t2 = lt * lt, t3 = t2 * lt, s = (1 - _tension) / 2;
    // The four weights add up to 1. Half way along a segment with s 0.5 they are -0.0625, 0.5625,
    // 0.5625 and -0.0625.
    float b1 = s * ((-t3 + (2 * t2)) - lt);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + lt) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    _target->setPosition({p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4});
  }
  Motion* copy() const override { return autoreleased(new SplineTo(duration(), _pts, _tension)); }

 private:
  std::vector<Point> _pts;
  float _tension;
};

// Interpolates the plain numbers and doesn't look for the shorter way round: from 350 to 10 it
// turns back 340 degrees.
class RotateTo : public TimedMotion {
 public:
  RotateTo(float d, float deg, bool relative) : TimedMotion(d), _deg(deg), _relative(relative) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _from = t->rotation();
    _end = _relative ? _from + _deg : _deg;
  }
  void update(float t) override {
    if (_target) _target->setRotation(t >= 1 ? _end : _from + (_end - _from) * t);
  }
  Motion* copy() const override { return autoreleased(new RotateTo(duration(), _deg, _relative)); }

 private:
  float _deg, _from = 0, _end = 0;
  bool _relative;
};

// Relative mode multiplies the scale found at start: a node at 2 with factor 1.5 ends at 3.
class ScaleTo : public TimedMotion {
 public:
  ScaleTo(float d, float sx, float sy, bool relative) : TimedMotion(d), _sx(sx), _sy(sy), _relative(relative) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _fx = t->scaleX();
    _fy = t->scaleY();
    _ex = _relative ? _fx * _sx : _sx;
    _ey = _relative ? _fy * _sy : _sy;
  }
  void update(float t) override {
    if (!_target) return;
    _target->setScaleX(t >= 1 ? _ex : _fx + (_ex - _fx) * t);
    _target->setScaleY(t >= 1 ? _ey : _fy + (_ey - _fy) * t);
  }
  Motion* copy() const override { return autoreleased(new ScaleTo(duration(), _sx, _sy, _relative)); }

 private:
  float _sx, _sy, _fx = 1, _fy = 1, _ex = 1, _ey = 1;
  bool _relative;
};

class FadeTo : public TimedMotion {
 public:
  FadeTo(float d, std::uint8_t to) : TimedMotion(d), _to(to) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _from = t->opacity();
  }
  void update(float t) override {
    if (!_target) return;
    float v = t >= 1 ? _to : _from + (static_cast<float>(_to) - _from) * t;
    // Fading from 200 to 0 gives 150 at t 0.25. The clamp keeps the value within what the 8-bit
    // cast can hold.
    _target->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
  }
  Motion* copy() const override { return autoreleased(new FadeTo(duration(), _to)); }

 private:
  std::uint8_t _to;
  float _from = 255;
};

class TintTo : public TimedMotion {
 public:
  TintTo(float d, Rgb to) : TimedMotion(d), _to(to) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _from = t->color();
  }
  void update(float t) override {
    if (!_target) return;
    if (t >= 1) {
      _target->setColor(_to);
      return;
    }
    // One operand is cast to float so that the difference can be negative when a channel gets
    // darker.
    auto lerp = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    _target->setColor({lerp(_from.r, _to.r), lerp(_from.g, _to.g), lerp(_from.b, _to.b)});
  }
  Motion* copy() const override { return autoreleased(new TintTo(duration(), _to)); }

 private:
  Rgb _to, _from;
};

// Hides the node in the first half of each slice and shows it in the second. With 2 times a slice
// is 0.5: t 0.1 is hidden, t 0.3 is visible. The visibility found at start comes back at the end.
class Blink : public TimedMotion {
 public:
  Blink(float d, int times) : TimedMotion(d), _times(std::max(1, times)) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _original = t->isVisible();
  }
  void update(float t) override {
    if (!_target) return;
    if (t >= 1) {
      _target->setVisible(_original);
      return;
    }
    float slice = 1.0f / static_cast<float>(_times);
    float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2);
  }
  // Restores visibility when stopped early too; this must precede the base call, which clears
  // _target.
  void stop() override {
    if (_target) _target->setVisible(_original);
    TimedMotion::stop();
  }
  Motion* copy() const override { return autoreleased(new Blink(duration(), _times)); }

 private:
  int _times;
  bool _original = true;
};

// Drives a node that is also a PercentageHolder. On other nodes the cast gives null and the motion
// just runs out its time.
class Progress : public TimedMotion {
 public:
  Progress(float d, bool hasFrom, float from, float to) : TimedMotion(d), _hasFrom(hasFrom), _from(from), _to(to) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _holder = dynamic_cast<PercentageHolder*>(t);
    _start = _hasFrom ? _from : (_holder ? _holder->percentage() : 0);
  }
  void update(float t) override {
    // _holder isn't cleared by stop, so _target is tested as well to show that the motion is still
    // active.
    if (_holder && _target) _holder->setPercentage(t >= 1 ? _to : _start + (_to - _start) * t);
  }
  Motion* copy() const override { return autoreleased(new Progress(duration(), _hasFrom, _from, _to)); }
  // The reverse has an explicit start. After progressTo(d, 80) it runs from 80 to 0, the from
  // value that builder passes.
  Motion* reversed() const override { return autoreleased(new Progress(duration(), true, _to, _from)); }

 private:
  bool _hasFrom;
  float _from, _to, _start = 0;
  PercentageHolder* _holder = nullptr;
};

class Wait : public TimedMotion {
 public:
  explicit Wait(float d) : TimedMotion(d) {}
  void update(float) override {}
  Motion* copy() const override { return autoreleased(new Wait(duration())); }
};

// Calls a function once with the node, ignoring the fraction. With duration 0, it fires as soon as
// a Sequence reaches it.
class Instant : public InstantMotion {
 public:
  explicit Instant(std::function<void(Node*)> fn) : _fn(std::move(fn)) {}
  void update(float) override {
    if (_target && _fn) _fn(_target);
  }
  Motion* copy() const override { return autoreleased(new Instant(_fn)); }

 private:
  std::function<void(Node*)> _fn;
};

// Runs steps one after another on a shared clock. Durations 1, 0.5 and 2 give start times 0, 1 and
// 1.5 and a total of 3.5.
class Sequence : public TimedMotion {
 public:
  // The base class is initialised first, so total reads the steps before they are moved away.
  explicit Sequence(std::vector<Retained<Motion>> steps) : TimedMotion(total(steps)), _steps(std::move(steps)) {
    float at = 0;
    for (auto& s : _steps) {
      _starts.push_back(at);
      at += s->duration();
    }
  }
  // No step is started here. Each starts when its time comes, so a relative step measures from
  // where the previous one left the node.
  void start(Node* t) override {
    TimedMotion::start(t);
    _state.assign(_steps.size(), 0);
  }
  // One call can finish several steps after a long frame, each still getting start, update(1) and
  // stop. With steps of 1 and 2 seconds, t 0.5 is 1.5 seconds: the first finishes and the second
  // gets 0.25.
  void update(float t) override {
    float now = t * duration();
    for (std::size_t i = 0; i < _steps.size(); ++i) {
      if (!_target) return;  // a step removed the node and stopped us
      if (_state[i] == 2) continue;
      Motion* m = _steps[i].get();
      float begin = _starts[i], end = begin + m->duration();
      if (t < 1 && now < begin) return;
      if (_state[i] == 0) {
        // Set before start, so a stop coming from inside the step also reaches it.
        _state[i] = 1;
        m->start(_target);
      }
      if (t >= 1 || now >= end) {
        // Set before the final update, so if that update stops the whole sequence, stop() passes
        // over this step and it is stopped below.
        _state[i] = 2;
        m->update(1);
        m->stop();
        continue;
      }
      m->update(m->duration() <= 0 ? 1 : (now - begin) / m->duration());
      return;
    }
  }
  // Waiting steps haven't started and done ones are already stopped. The size test covers a
  // sequence that was never started, whose state list is empty.
  void stop() override {
    for (std::size_t i = 0; i < _steps.size() && i < _state.size(); ++i)
      if (_state[i] == 1) _steps[i]->stop();
    TimedMotion::stop();
  }
  Motion* copy() const override {
    std::vector<Retained<Motion>> c;
    for (auto& s : _steps) c.emplace_back(s->copy());
    return autoreleased(new Sequence(std::move(c)));
  }
  Motion* reversed() const override {
    std::vector<Retained<Motion>> c;
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) c.emplace_back((*it)->reversed());
    return autoreleased(new Sequence(std::move(c)));
  }

 private:
  static float total(const std::vector<Retained<Motion>>& steps) {
    float d = 0;
    for (auto& s : steps) d += s->duration();
    return d;
  }
  std::vector<Retained<Motion>> _steps;
  std::vector<float> _starts;
  std::vector<int> _state;  // 0 waiting, 1 running, 2 done
};

// Starts its members together, so each captures the node before any of them has moved it. With
// members of 1 and 4 seconds, t 0.5 is 2 seconds: the first is finished and the second is at 0.5.
class Together : public TimedMotion {
 public:
  explicit Together(std::vector<Retained<Motion>> members) : TimedMotion(longest(members)), _members(std::move(members)) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _done.assign(_members.size(), false);
    for (auto& m : _members) m->start(t);
  }
  void update(float t) override {
    float now = t * duration();
    for (std::size_t i = 0; i < _members.size(); ++i) {
      // A member's update may have stopped the group, which clears _target.
      if (!_target) return;
      if (_done[i]) continue;
      Motion* m = _members[i].get();
      float local = (t >= 1 || m->duration() <= 0) ? 1 : std::min(1.0f, now / m->duration());
      m->update(local);
      if (local >= 1) {
        _done[i] = true;
        m->stop();
      }
    }
  }
  void stop() override {
    for (std::size_t i = 0; i < _members.size() && i < _done.size(); ++i)
      if (!_done[i]) _members[i]->stop();
    TimedMotion::stop();
  }
  Motion* copy() const override {
    std::vector<Retained<Motion>> c;
    for (auto& s : _members) c.emplace_back(s->copy());
    return autoreleased(new Together(std::move(c)));
  }

 private:
  static float longest(const std::vector<Retained<Motion>>& ms) {
    float d = 0;
    for (auto& m : ms) d = std::max(d, m->duration());
    return d;
  }
  std::vector<Retained<Motion>> _members;
  std::vector<bool> _done;
};

// Plays the inner motion a number of times, starting it afresh for each pass so that relative
// changes add up. The inner motion must not be null, as its duration is read at once.
class Repeat : public TimedMotion {
 public:
  Repeat(Motion* inner, unsigned times)
      : TimedMotion(inner->duration() * static_cast<float>(times)), _inner(inner), _times(times) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _completed = 0;
    if (_times > 0) _inner->start(t);
  }
  void update(float t) override {
    if (_times == 0) return;
    float d = _inner->duration();
    float now = t * duration();
    // Catches up on each pass that should have ended. With a 2-second inner motion and 3 times, t
    // 0.75 is 4.5 seconds: two passes finish and the third gets 0.25. A zero-length inner motion
    // plays all its passes here.
    while (_target && _completed < _times && (t >= 1 || d <= 0 || now >= d * static_cast<float>(_completed + 1))) {
      _inner->update(1);
      _inner->stop();
      ++_completed;
      if (_completed < _times && _target) _inner->start(_target);
    }
    if (_target && _completed < _times && d > 0)
      _inner->update((now - d * static_cast<float>(_completed)) / d);
  }
  void stop() override {
    if (_completed < _times) _inner->stop();
    TimedMotion::stop();
  }
  Motion* copy() const override { return autoreleased(new Repeat(_inner->copy(), _times)); }

 private:
  Retained<Motion> _inner;
  unsigned _times;
  unsigned _completed = 0;
};

// Restarts its inner motion whenever it finishes and ends only when stopped. It advances through
// step alone, so run it directly: inside a Sequence its zero duration makes it start and stop at
// once.
class Forever : public Motion {
 public:
  explicit Forever(Motion* inner) : _inner(inner) {}
  void start(Node* t) override {
    Motion::start(t);
    _inner->start(t);
  }
  void update(float) override {}
  void step(float dt) override {
    if (!_target) return;
    _inner->step(dt);
    // Time left over from a pass is dropped: a 1-second motion at 0.9 with dt 0.3 restarts from 0.
    if (_target && _inner->isDone()) {
      _inner->stop();
      _inner->start(_target);
    }
  }
  void stop() override {
    _inner->stop();
    Motion::stop();
  }
  bool isDone() const override { return false; }
  Motion* copy() const override { return autoreleased(new Forever(_inner->copy())); }

 private:
  Retained<Motion> _inner;
};

// Bends the fraction given to the inner motion. With rate 2, In turns 0.5 into 0.25 and Out into
// about 0.71; InOut turns 0.25 into 0.125 and 0.75 into 0.875. Rates should be positive, so the
// curve rises and an inner Sequence isn't sent back in time.
class Ease : public TimedMotion {
 public:
  enum Kind { In, Out, InOut };
  Ease(Motion* inner, float rate, Kind kind) : TimedMotion(inner->duration()), _inner(inner), _rate(rate), _kind(kind) {}
  void start(Node* t) override {
    TimedMotion::start(t);
    _inner->start(t);
  }
  void update(float t) override {
    // Passes exactly 1 so that the inner motion takes its own final branch.
    if (t >= 1) {
      _inner->update(1);
      return;
    }
    float v = t;
    switch (_kind) {
      case In:
        v = std::pow(t, _rate);
        break;
      case Out:
        v = std::pow(t, 1.0f / _rate);
        break;
      case InOut: {
        float u = t * 2;
        v = u < 1 ? 0.5f * std::pow(u, _rate) : 1.0f - 0.5f * std::pow(2 - u, _rate);
        break;
      }
    }
    _inner->update(v);
  }
  void stop() override {
    _inner->stop();
    TimedMotion::stop();
  }
  Motion* copy() const override { return autoreleased(new Ease(_inner->copy(), _rate, _kind)); }

 private:
  Retained<Motion> _inner;
  float _rate;
  Kind _kind;
};

// Drops null entries, because the containers read each duration without a test.
std::vector<Retained<Motion>> hold(const std::vector<Motion*>& ms) {
  std::vector<Retained<Motion>> out;
  for (auto* m : ms)
    if (m) out.emplace_back(m);
  return out;
}

}  // namespace

Motion* moveTo(float d, const Point& p) { return autoreleased(new MoveTo(d, p, false)); }
Motion* moveBy(float d, const Point& delta) { return autoreleased(new MoveTo(d, delta, true)); }
Motion* jumpTo(float d, const Point& p, float height, int jumps) { return autoreleased(new JumpTo(d, p, height, jumps)); }
Motion* splineTo(float d, const std::vector<Point>& points, float tension) {
  return autoreleased(new SplineTo(d, points, tension));
}
Motion* rotateTo(float d, float degrees) { return autoreleased(new RotateTo(d, degrees, false)); }
Motion* rotateBy(float d, float degrees) { return autoreleased(new RotateTo(d, degrees, true)); }
Motion* scaleTo(float d, float s) { return autoreleased(new ScaleTo(d, s, s, false)); }
Motion* scaleTo(float d, float sx, float sy) { return autoreleased(new ScaleTo(d, sx, sy, false)); }
Motion* scaleBy(float d, float s) { return autoreleased(new ScaleTo(d, s, s, true)); }
Motion* fadeTo(float d, std::uint8_t opacity) { return autoreleased(new FadeTo(d, opacity)); }
// Fades start from the node's current opacity, not from 0 or 255.
Motion* fadeIn(float d) { return fadeTo(d, 255); }
Motion* fadeOut(float d) { return fadeTo(d, 0); }
Motion* tintTo(float d, const Rgb& colour) { return autoreleased(new TintTo(d, colour)); }
Motion* blink(float d, int times) { return autoreleased(new Blink(d, times)); }
Motion* progressTo(float d, float percent) { return autoreleased(new Progress(d, false, 0, percent)); }
Motion* progressFromTo(float d, float from, float to) { return autoreleased(new Progress(d, true, from, to)); }
Motion* place(const Point& p) {
  return autoreleased(new Instant([p](Node* n) { n->setPosition(p); }));
}
Motion* show() {
  return autoreleased(new Instant([](Node* n) { n->setVisible(true); }));
}
Motion* hide() {
  return autoreleased(new Instant([](Node* n) { n->setVisible(false); }));
}
// With cleanup the node stops its own motions, including the one making this call; containers
// notice by testing _target.
Motion* removeSelf(bool cleanup) {
  return autoreleased(new Instant([cleanup](Node* n) { n->removeFromParent(cleanup); }));
}
Motion* wait(float d) { return autoreleased(new Wait(d)); }
Motion* call(std::function<void()> fn) {
  return autoreleased(new Instant([fn = std::move(fn)](Node*) {
    if (fn) fn();
  }));
}
Motion* sequence(std::vector<Motion*> steps) { return autoreleased(new Sequence(hold(steps))); }
Motion* together(std::vector<Motion*> members) { return autoreleased(new Together(hold(members))); }
// The motion wrapped here and in the easing builders must not be null, unlike entries of sequence
// and together.
Motion* repeat(Motion* m, unsigned times) { return autoreleased(new Repeat(m, times)); }
Motion* forever(Motion* m) { return autoreleased(new Forever(m)); }
Motion* easeIn(Motion* m, float rate) { return autoreleased(new Ease(m, rate, Ease::In)); }
Motion* easeOut(Motion* m, float rate) { return autoreleased(new Ease(m, rate, Ease::Out)); }
Motion* easeInOut(Motion* m, float rate) { return autoreleased(new Ease(m, rate, Ease::InOut)); }

}  // namespace motion
}  // namespace engine
