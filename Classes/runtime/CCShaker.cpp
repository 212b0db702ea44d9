/*
 * Moves the target to a fresh random offset from its starting position on each update, and
 * restores that position on stop.
 */
#include "runtime/CCShaker.h"

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"

float fgRangeRand(float low, float high) {
  constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;
  // Scales a 31-bit value to a fraction of the range: 1073741824 gives 0.5, so with low -4 and
  // high 4 the result is 0.
  return static_cast<float>(engine::Random::shared().next31() * kTwoToMinus31 * (high - low) + low);
}

CCShaker* CCShaker::actionWithDuration(float duration, float strengthX, float strengthY) {
  auto* m = new CCShaker(duration, strengthX, strengthY);
  m->autorelease();
  return m;
}

CCShaker* CCShaker::actionWithDuration(float duration, float strength) {
  return actionWithDuration(duration, strength, strength);
}

void CCShaker::start(engine::Node* target) {
  TimedMotion::start(target);
  if (target) _start = target->position();
}

void CCShaker::update(float) {
  // Around the starting position, so a node that does not stand at its parent's origin shakes where it is.
  if (engine::Node* node = target())
    node->setPosition(_start.x + fgRangeRand(-_strengthX, _strengthX), _start.y + fgRangeRand(-_strengthY, _strengthY));
}

void CCShaker::stop() {
  // Restored before the base class stops, while target() is still at hand.
  if (engine::Node* node = target()) node->setPosition(_start);
  TimedMotion::stop();
}
