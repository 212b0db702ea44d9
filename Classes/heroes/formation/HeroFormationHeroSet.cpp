/*
 * Supplies the widget of one main site and the two static ends of a drag. makeDragPicture creates
 * the picture that follows the finger, and releaseOnSite, through releaseOnButton, turns a release
 * over a site into that button's touch-up event.
 */
#include "heroes/formation/HeroFormationHeroSet.h"

#include "runtime/AnimationUtil.h"

HeroFormationHeroSet* HeroFormationHeroSet::create() { return engine::makeAutoreleased<HeroFormationHeroSet>(); }

HeroFormationHeroSet::HeroFormationHeroSet() {
  _members.add("_button", &_button);
  _members.add("_heroRarity", &_heroRarity);
  _members.add("_heroImage", &_heroImage);
  _members.add("_effect", &_effect);
}

void HeroFormationHeroSet::setAnimation(const std::string& timeline) {
  if (_effect) _effect->setZ(kEffectZ);
  playCCBAnimation(this, timeline.c_str());
}

bool HeroFormationHeroSet::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

bool HeroFormationHeroSet::releaseOnButton(engine::Touch* touch) {
  if (!_button || !_button->parent()) return false;
  // The bounding box is in the coordinates of the button's parent, so the touch is converted
  // through the parent and not the button.
  if (!_button->boundingBox().contains(_button->parent()->touchToNodeSpace(touch))) return false;
  _button->sendEvents(engine::ButtonEvent::TouchUpInside);
  return true;
}

engine::Sprite* HeroFormationHeroSet::makeDragPicture(engine::Node* layer, engine::PushButton* button,
                                                      engine::Texture* art, int z) {
  if (!layer || !button) return nullptr;
  engine::Sprite* picture = engine::Sprite::create();
  if (!picture) return nullptr;
  if (art) picture->setTexture(art);
  picture->setAnchor(engine::Point(0.5f, 0.5f));
  picture->setTag(button->tag());
  // The button and the layer have different parents, so the anchor point goes through world
  // coordinates to land in the layer's space.
  picture->setPosition(layer->toNodeSpace(button->toWorldSpace(button->anchorInPoints())));
  layer->addChild(picture, z);
  return picture;
}
