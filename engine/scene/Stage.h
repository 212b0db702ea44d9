#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Scene.h"

namespace engine {

// Hooks of the application's life cycle.
class AppLifecycle {
 public:
  virtual ~AppLifecycle() = default;
  virtual void onLaunched() = 0;
  virtual void onEnteredBackground() = 0;
  virtual void onEnteringForeground() = 0;
};

// The application object: the renderer-init entry, background and foreground, shut-down.
class App {
 public:
  static App& shared();
  void setLifecycle(AppLifecycle* lifecycle) { _lifecycle = lifecycle; }  // not retained
  AppLifecycle* lifecycle() const { return _lifecycle; }
  // The first call runs onLaunched; later calls only count a graphics reload.
  void startup();
  int graphicsReloads() const { return _reloads; }
  bool launched() const { return _launched; }
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return _background; }
  // Joins the service workers (their shut-down hooks) and drops undelivered results.
  void shutdown();
  void addShutdownHook(std::function<void()> hook);
  // As before the first startup: not launched, no reloads, in the foreground, no lifecycle (not owned). The
  // shut-down hooks stay with the services that added them.
  void reset();

 private:
  AppLifecycle* _lifecycle = nullptr;
  bool _launched = false;
  bool _background = false;
  int _reloads = 0;
  std::vector<std::function<void()>> _shutdownHooks;
};

// The window and design size: the fixed-width policy.
class View {
 public:
  static View& shared();
  void setFrameSize(float w, float h);
  const Size& frameSize() const { return _frame; }
  void setDesignFixedWidth(float w, float h);
  const Size& designSize() const { return _design; }
  // The visible size in design points.
  Size windowSize() const;
  float scaleX() const;
  float scaleY() const { return scaleX(); }
  float dpi() const { return _dpi; }
  void setDpi(float dpi) { _dpi = dpi; }
  float contentScale() const { return _contentScale; }
  void setContentScale(float s) { _contentScale = s; }

 private:
  Size _frame{640, 960};
  Size _design{640, 960};
  float _dpi = 160;
  float _contentScale = 1;
};

// The director: a stack of retained scenes and the frame step.
class Stage {
 public:
  using Wrap = std::function<Scene*(Scene* beneath)>;
  static Stage& shared();

  // Stack operations change the stack at once; running() follows top() at the next step.
  void runFirst(Scene* scene);
  void replace(Scene* scene);
  void push(Scene* scene);
  // wrap(beneath) may return a transition around the uncovered scene.
  void pop(const Wrap& wrap = {});
  void popToRoot();
  void popToRootAndReplace(Scene* scene);
  // Ends the run at once: the running scene exits, every scene leaves the stack and is cleaned up, and
  // frames run again. Nothing runs until the next runFirst.
  void end();
  Scene* top() const;
  Scene* running() const { return _running.get(); }
  std::size_t depth() const { return _stack.size(); }
  Scene* beneathTop() const;
  bool contains(const Scene* scene) const;

  // One frame: main queue, timers, motions, scene swap, draw (counted), pool drain.
  void step(float dt);
  void stopFrames() { _framesStopped = true; }
  void startFrames() { _framesStopped = false; }
  bool framesRunning() const { return !_framesStopped; }
  std::uint64_t frameIndex() const { return _frames; }
  float lastDelta() const { return _lastDt; }

  // Drops unused cached data (textures, frames); counted.
  void purgeCaches();
  int purgeCount() const { return _purges; }
  void addPurgeHook(std::function<void()> hook) { _purgeHooks.push_back(std::move(hook)); }

  // Called by a transition when it is done: its incoming scene takes its place on the stack.
  void transitionFinished(SceneTransition* transition);

 private:
  Stage();
  void drop(Retained<Scene> scene);
  void swapScenes();

  std::vector<Retained<Scene>> _stack;
  Retained<Scene> _running;
  bool _framesStopped = false;
  std::uint64_t _frames = 0;
  float _lastDt = 0;
  int _purges = 0;
  std::vector<std::function<void()>> _purgeHooks;
};

}  // namespace engine
