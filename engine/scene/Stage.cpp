/*
 * Keeps the application's state, the screen scaling and the scene stack, with step() as the pump
 * for each frame. Stack calls edit _stack and clean up a scene that leaves it while not running.
 * The running scene is left to swapScenes(), which step() calls after the timers and motions, and
 * which sends the exit, cleanup and enter calls that bring _running in line with the top. end()
 * does not wait for a step and empties both at once.
 */
#include "engine/scene/Stage.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Timers.h"

namespace engine {

App& App::shared() {
  static App* a = new App();
  return *a;
}

void App::startup() {
  if (_launched) {
    ++_reloads;
    return;
  }
  _launched = true;
  if (_lifecycle) _lifecycle->onLaunched();
}

void App::enterBackground() {
  _background = true;
  if (_lifecycle) _lifecycle->onEnteredBackground();
}

void App::enterForeground() {
  _background = false;
  if (_lifecycle) _lifecycle->onEnteringForeground();
}

void App::shutdown() {
  // The hooks run from a copy, last added first, so one that adds another does not disturb the
  // walk. The queue is cleared after them, which also drops what they post while finishing.
  auto hooks = _shutdownHooks;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
  MainQueue::clear();
}

void App::reset() {
  _lifecycle = nullptr;
  _launched = false;
  _background = false;
  _reloads = 0;
}

void App::addShutdownHook(std::function<void()> hook) { _shutdownHooks.push_back(std::move(hook)); }

View& View::shared() {
  static View* v = new View();
  return *v;
}

void View::setFrameSize(float w, float h) { _frame = Size(w, h); }

void View::setDesignFixedWidth(float w, float h) { _design = Size(w, h); }

// The width stays at the design width and the height follows the frame's shape: a 1280x2560 frame
// with a 640x960 design gives 640x1280. Without a frame width the design size stands in, which
// avoids dividing by zero.
Size View::windowSize() const {
  if (_frame.width <= 0) return _design;
  return Size(_design.width, _frame.height * _design.width / _frame.width);
}

float View::scaleX() const { return _design.width > 0 ? _frame.width / _design.width : 1; }

Stage& Stage::shared() {
  static Stage* s = new Stage();
  return *s;
}

// The first call of shared() runs this, so the thread that makes it is the one marked as main.
Stage::Stage() { MainQueue::markMainThread(); }

Scene* Stage::top() const { return _stack.empty() ? nullptr : _stack.back().get(); }

Scene* Stage::beneathTop() const { return _stack.size() < 2 ? nullptr : _stack[_stack.size() - 2].get(); }

bool Stage::contains(const Scene* scene) const {
  return std::any_of(_stack.begin(), _stack.end(), [scene](const Retained<Scene>& s) { return s.get() == scene; });
}

// Callers change the stack first, since a scene still found in it is left alone.
void Stage::drop(Retained<Scene> scene) {
  // A scene leaving the stack while not running goes at once; the running one waits for the swap.
  if (!scene || scene == _running || contains(scene.get())) return;
  scene->cleanup();
}

void Stage::runFirst(Scene* scene) {
  if (!scene) return;
  if (!_stack.empty()) {
    Log::write(LogLevel::Warn, "engine", "runFirst with scenes on the stack: replacing");
    replace(scene);
    return;
  }
  _stack.emplace_back(scene);
}

void Stage::replace(Scene* scene) {
  if (!scene) return;
  if (_stack.empty()) {
    _stack.emplace_back(scene);
    return;
  }
  // Retained before its slot is overwritten, so that it lives until drop() has cleaned it up.
  Retained<Scene> old = _stack.back();
  _stack.back() = scene;
  drop(old);
}

void Stage::push(Scene* scene) {
  if (scene) _stack.emplace_back(scene);
}

void Stage::pop(const Wrap& wrap) {
  if (_stack.empty()) return;
  Retained<Scene> old = _stack.back();
  _stack.pop_back();
  if (wrap && !_stack.empty()) {
    // A null from wrap leaves the uncovered scene in place.
    if (Scene* w = wrap(_stack.back().get())) _stack.back() = w;
  }
  drop(old);
}

void Stage::popToRoot() {
  while (_stack.size() > 1) {
    Retained<Scene> old = _stack.back();
    _stack.pop_back();
    drop(old);
  }
}

void Stage::popToRootAndReplace(Scene* scene) {
  popToRoot();
  replace(scene);
}

void Stage::end() {
  // Both members are emptied before any callback. A running transition then finds its incoming
  // scene off the stack, so it exits and cleans up that scene itself.
  std::vector<Retained<Scene>> stack = std::move(_stack);
  _stack.clear();
  Retained<Scene> running = std::move(_running);
  _running = nullptr;
  if (running) {
    if (running->isRunning()) {
      running->onExitTransitionStarting();
      running->onExit();
    }
    running->cleanup();
  }
  for (Retained<Scene>& scene : stack)
    if (scene != running) scene->cleanup();
  _framesStopped = false;
}

void Stage::transitionFinished(SceneTransition* transition) {
  for (auto& s : _stack) {
    if (s.get() == transition) {
      // The transition is still inside finish() here, so it is held while its slot lets go of it.
      Retained<Scene> keep = s;
      s = transition->in();
      return;
    }
  }
}

void Stage::swapScenes() {
  // A finished transition hands over without entering its incoming scene again.
  if (auto* tr = dynamic_cast<SceneTransition*>(_running.get()); tr && tr->isFinished()) {
    Retained<Scene> keep = _running;
    Retained<Scene> in = tr->in();
    // After replace(T) on a running A, T runs with A as its outgoing scene. Once T has finished,
    // its slot holds the incoming B: B becomes the running scene here, T exits, and the check
    // against top() below finds nothing more to do.
    _running = in;
    tr->onExit();
    if (!contains(tr)) tr->cleanup();
    if (in && contains(in.get())) in->onEnterTransitionFinished();
  }
  if (_running == top()) return;
  Retained<Scene> old = _running;
  Retained<Scene> next = top();
  if (auto* tr = dynamic_cast<SceneTransition*>(next.get())) {
    // Set before onEnter(), which already notifies the outgoing scene. That scene is not exited
    // here: it runs on until the transition finishes.
    tr->takeOut(old.get());
    _running = next;
    tr->onEnter();
    return;
  }
  if (old) {
    if (old->isRunning()) {
      old->onExitTransitionStarting();
      old->onExit();
    }
    // A scene covered by push() is still on the stack, so it exits without cleanup and can enter
    // again.
    if (!contains(old.get())) old->cleanup();
  }
  _running = next;
  if (next) {
    next->onEnter();
    next->onEnterTransitionFinished();
  }
}

void Stage::step(float dt) {
  _lastDt = dt;
  MainQueue::drain();
  if (!_framesStopped) {
    Timers::shared().tick(dt);
    // Timers apply the time scale themselves, while motions get it applied here: 0.02 s at scale
    // 0.5 is 0.01 s.
    Motions::shared().tick(dt * Timers::shared().timeScale());
    swapScenes();
    ++_frames;
  }
  ReleasePool::drainCurrent();
}

void Stage::purgeCaches() {
  ++_purges;
  for (auto& h : _purgeHooks) h();
}

}  // namespace engine
