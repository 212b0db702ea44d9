/*
 * Shows a looping-free view of busy state: one flag, _animating, drives both the indicator's
 * visibility and global touch delivery. startAnimating and stopAnimating must be paired, since
 * touches stay off until the stop.
 */
#include "runtime/CCActivityIndicator.h"

#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/Timelines.h"

CCActivityIndicator* CCActivityIndicator::create() { return engine::makeAutoreleased<CCActivityIndicator>(); }

bool CCActivityIndicator::init() {
  if (!InputLayer::init()) return false;
  _animating = false;
  _hidesWhenStopped = true;
  _indicator = loadCCB("CCBPublish/CCB/Connecting.ccbi");
  if (_indicator) {
    addChild(_indicator);
    setParticlesPosition(_indicator, engine::ParticlePositionType::Relative);
  }
  return true;
}

void CCActivityIndicator::startAnimating() {
  // Repeated starts are not counted, so a single stop ends them all.
  if (_animating) return;
  _animating = true;
  if (_indicator) {
    _indicator->setVisible(true);
    engine::Timelines* timelines = engine::Timelines::of(_indicator);
    if (timelines && timelines->has("Default")) timelines->run("Default");
  }
  // Also without its artwork: the spinner's promise is that nothing is tapped meanwhile.
  engine::TouchRouter::shared().setDelivery(false);
}

void CCActivityIndicator::stopAnimating() {
  if (!_animating) return;
  // Cleared before updateVisibility, which hides the indicator only while the flag is false.
  _animating = false;
  if (_indicator) _indicator->stopAllMotions();
  updateVisibility();
  engine::TouchRouter::shared().setDelivery(true);
}

void CCActivityIndicator::setParent(engine::Node* parent) {
  InputLayer::setParent(parent);
  // An indicator attached before it was started is hidden here, unless hidesWhenStopped is off.
  if (parent) updateVisibility();
}

void CCActivityIndicator::updateVisibility() {
  if (_indicator && getHidesWhenStopped() && !_animating) _indicator->setVisible(false);
}
