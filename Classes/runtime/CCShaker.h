#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Motion.h"

// A uniform random value in [low, high) from the engine's generator.
float fgRangeRand(float low, float high);

// Shakes its target around where it stood when the motion started (up to the strengths, in points, each way)
// and puts it back there at the end.
class CCShaker : public engine::TimedMotion {
 public:
  // Autoreleased.
  static CCShaker* actionWithDuration(float duration, float strengthX, float strengthY);
  static CCShaker* actionWithDuration(float duration, float strength);
  void start(engine::Node* target) override;
  void update(float t) override;
  void stop() override;
  engine::Motion* copy() const override { return actionWithDuration(duration(), _strengthX, _strengthY); }

 private:
  CCShaker(float duration, float strengthX, float strengthY)
      : TimedMotion(duration), _strengthX(strengthX), _strengthY(strengthY) {}
  engine::Point _start;
  float _strengthX;
  float _strengthY;
};
