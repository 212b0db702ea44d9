#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A window-sized root that ignores its anchor; its tag carries the game's scene id.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

// Base of scene transitions: runs the incoming scene hidden beside the outgoing one, then hands over.
// A zero duration starts no timer: the subclass calls finish() itself.
class SceneTransition : public Scene {
 public:
  bool initWith(float duration, Scene* in);
  Scene* in() const { return _in.get(); }
  Scene* out() const { return _out.get(); }
  float duration() const { return _duration; }
  bool isFinished() const { return _finished; }
  // Finished, and its in scene took its place on the stack.
  bool handedOver() const;
  bool isOutHidden() const { return _outHidden; }
  bool isInShown() const { return _inShown; }
  // Shows the incoming scene and hides the outgoing one (the moment the subclass picks).
  void hideOutShowIn();
  void finish();

  void onEnter() override;
  void onEnterTransitionFinished() override {}
  void onExit() override;
  void cleanup() override;

 protected:
  // When hide-out-show-in happens, in seconds from the start.
  virtual float switchTime() const { return 0; }

 private:
  friend class Stage;
  void takeOut(Scene* out) { _out = out; }
  Retained<Scene> _in;
  Retained<Scene> _out;
  float _duration = 0;
  bool _finished = false;
  bool _outHidden = false;
  bool _inShown = false;
};

// Fade through a colour: hide-out-show-in at half time.
class FadeTransition : public SceneTransition {
 public:
  static FadeTransition* create(float duration, Scene* scene, const Rgb& colour = Rgb::Black);
  // For subclasses made with new.
  bool initWithColour(float duration, Scene* scene, const Rgb& colour);
  const Rgb& fadeColor() const { return _colour; }

 protected:
  float switchTime() const override { return duration() / 2; }

 private:
  Rgb _colour;
};

// Page turn: hide-out-show-in at the start.
class PageTurnTransition : public SceneTransition {
 public:
  static PageTurnTransition* create(float duration, Scene* scene, bool backwards);
  bool backwards() const { return _backwards; }

 private:
  bool _backwards = false;
};

}  // namespace engine
