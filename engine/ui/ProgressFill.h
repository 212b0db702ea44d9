#pragma once

#include "engine/scene/Motion.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ProgressType { Radial = 0, Bar = 1 };

// A progress timer drawn with a sprite (retained, not a child): a bar growing from its midpoint along the
// change rate (a radial type is kept as a value). The percentage, 0 to 100, is what progress motions
// drive. Centre anchor; the sprite's size, or its own while the sprite has none.
class ProgressFill : public Node, public PercentageHolder {
 public:
  // Null without a sprite.
  static ProgressFill* create(Sprite* sprite);
  Sprite* sprite() const { return _sprite.get(); }
  void setSprite(Sprite* sprite);
  void setType(ProgressType t) { _type = t; }
  ProgressType type() const { return _type; }
  void setMidpoint(const Point& p) { _midpoint = p; }
  const Point& midpoint() const { return _midpoint; }
  void setBarChangeRate(const Point& p) { _changeRate = p; }
  const Point& barChangeRate() const { return _changeRate; }
  // Clamped to 0-100.
  void setPercentage(float p) override;
  float percentage() const override { return _percentage; }

 private:
  Retained<Sprite> _sprite;
  ProgressType _type = ProgressType::Radial;
  Point _midpoint{0.5f, 0.5f};
  Point _changeRate{1, 1};
  float _percentage = 0;
};

}  // namespace engine
