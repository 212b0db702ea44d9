#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace engine {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
  setIgnoresAnchorForPosition(true);
  setContentSize(View::shared().windowSize());
  return true;
}

bool SceneTransition::initWith(float duration, Scene* in) {
  if (!Scene::init() || !in) return false;
  _duration = duration > 0 ? duration : 0;
  _in = in;
  return true;
}

void SceneTransition::hideOutShowIn() {
  _outHidden = true;
  _inShown = true;
  if (_in) _in->setVisible(true);
  if (_out) _out->setVisible(false);
}

void SceneTransition::onEnter() {
  Scene::onEnter();
  if (_out) _out->onExitTransitionStarting();
  _in->setVisible(false);
  _in->onEnter();
  if (_duration > 0) {
    float sw = switchTime();
    if (sw <= 0)
      hideOutShowIn();
    else
      after("engine.transition.switch", sw, [this](float) { hideOutShowIn(); });
    after("engine.transition.finish", _duration, [this](float) { finish(); });
  }
}

void SceneTransition::finish() {
  if (_finished) return;
  _finished = true;
  cancelTimer("engine.transition.switch");
  hideOutShowIn();
  if (_out) {
    Scene* out = _out.get();
    if (out->isRunning()) out->onExit();
    if (!Stage::shared().contains(out)) out->cleanup();
    out->setVisible(true);
  }
  Stage::shared().transitionFinished(this);
}

void SceneTransition::onExit() {
  Scene::onExit();
  // The in scene leaves with us unless we handed it over to the stack: we may be dropped before finishing,
  // or finish off the stack (as another transition's outgoing scene), with no slot to hand it to.
  if (_in && _in->isRunning() && !handedOver()) _in->onExit();
  // Dropped before finishing, the out scene that was still shown (and still heard touches and ran its timers)
  // leaves with us too.
  if (!_finished && _out && _out->isRunning()) _out->onExit();
}

bool SceneTransition::handedOver() const { return _finished && Stage::shared().contains(_in.get()); }

void SceneTransition::cleanup() {
  Scene::cleanup();
  if (_in && !Stage::shared().contains(_in.get())) _in->cleanup();
  if (!_finished && _out && !Stage::shared().contains(_out.get())) _out->cleanup();
  _out.reset();
}

FadeTransition* FadeTransition::create(float duration, Scene* scene, const Rgb& colour) {
  auto* t = new FadeTransition();
  if (!t->initWithColour(duration, scene, colour)) {
    delete t;
    return nullptr;
  }
  t->autorelease();
  return t;
}

bool FadeTransition::initWithColour(float duration, Scene* scene, const Rgb& colour) {
  if (!initWith(duration, scene)) return false;
  _colour = colour;
  return true;
}

PageTurnTransition* PageTurnTransition::create(float duration, Scene* scene, bool backwards) {
  auto* t = new PageTurnTransition();
  if (!t->initWith(duration, scene)) {
    delete t;
    return nullptr;
  }
  t->_backwards = backwards;
  t->autorelease();
  return t;
}

}  // namespace engine
