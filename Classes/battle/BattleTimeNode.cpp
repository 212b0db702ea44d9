/*
 * Draws one marker of the order bar from two sprites that the layout binds by name. Until they are
 * bound both pointers are null, so each use checks them and a call made too early changes no
 * sprite.
 */
#include "battle/BattleTimeNode.h"

#include "engine/layout/Timelines.h"
#include "engine/ui/Frames.h"

BattleTimeNode* BattleTimeNode::create() { return engine::makeAutoreleased<BattleTimeNode>(); }

BattleTimeNode::BattleTimeNode() {
  _members.add("_frameSprite", &_frameSprite);
  _members.add("_iconSprite", &_iconSprite);
}

void BattleTimeNode::setIcon(engine::Texture* texture, bool farSide) {
  // Kept even when the frame is missing from the cache, so isFarSide() follows the last call and
  // not the picture.
  _farSide = farSide;
  if (_frameSprite)
    if (engine::SpriteFrame* frame = engine::Frames::shared().frame(farSide ? kFarFrame : kNearFrame))
      _frameSprite->setFrame(frame);
  if (_iconSprite && texture) _iconSprite->setTexture(texture);
}

engine::Texture* BattleTimeNode::getIcon() const { return _iconSprite ? _iconSprite->texture() : nullptr; }

void BattleTimeNode::setColor(const engine::Rgb& colour) {
  // The base keeps its own value; the sprites are then set one by one, as in setOpacity.
  engine::InputLayer::setColor(colour);
  if (_frameSprite) _frameSprite->setColor(colour);
  if (_iconSprite) _iconSprite->setColor(colour);
}

void BattleTimeNode::setOpacity(std::uint8_t opacity) {
  engine::InputLayer::setOpacity(opacity);
  if (_frameSprite) _frameSprite->setOpacity(opacity);
  if (_iconSprite) _iconSprite->setOpacity(opacity);
}

void BattleTimeNode::playCCBAnimation(const std::string& name) {
  engine::Timelines* timelines = engine::Timelines::of(this);
  if (timelines && timelines->has(name)) timelines->run(name);
}

void BattleTimeNode::stopCCBAnimation() {
  // Timelines and motions run separately, so each needs its own stop.
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->stop();
  stopAllMotions();
}

bool BattleTimeNode::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
