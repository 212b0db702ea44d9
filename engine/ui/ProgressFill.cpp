#include "engine/ui/ProgressFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressFill* ProgressFill::create(Sprite* sprite) {
  if (!sprite) return nullptr;
  auto* fill = makeAutoreleased<ProgressFill>();
  if (!fill) return nullptr;
  fill->setAnchor(kAnchorCentre);
  fill->setSprite(sprite);
  return fill;
}

void ProgressFill::setSprite(Sprite* sprite) {
  _sprite = sprite;
  // A sprite without a size (its picture missing) leaves the fill's own.
  if (sprite && sprite->contentSize().hasArea()) setContentSize(sprite->contentSize());
}

void ProgressFill::setPercentage(float p) {
  if (std::isnan(p)) p = 0;
  _percentage = std::min(100.0f, std::max(0.0f, p));
}

}  // namespace engine
