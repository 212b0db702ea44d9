#include "runtime/TransitionFadeEx.h"

#include "engine/input/TouchRouter.h"

TransitionFadeEx* TransitionFadeEx::create(float duration, engine::Scene* scene, const engine::Rgb& colour) {
  auto* t = new TransitionFadeEx();
  if (!t->initWithColour(duration, scene, colour)) {
    delete t;
    return nullptr;
  }
  engine::TouchRouter::shared().setDelivery(false);
  t->autorelease();
  return t;
}

TransitionFadeEx* TransitionFadeEx::create(float duration, engine::Scene* scene) {
  return create(duration, scene, engine::Rgb::Black);
}

void TransitionFadeEx::onEnter() {
  _entered = true;
  engine::FadeTransition::onEnter();
}

void TransitionFadeEx::onExit() {
  engine::FadeTransition::onExit();
  engine::TouchRouter::shared().setDelivery(true);
}

void TransitionFadeEx::cleanup() {
  engine::FadeTransition::cleanup();
  // A fade dropped before it ever ran (replaced within the same frame) must not leave touch off for good.
  if (!_entered) engine::TouchRouter::shared().setDelivery(true);
}
