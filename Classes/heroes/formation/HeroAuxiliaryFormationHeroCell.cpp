/*
 * Shows one auxiliary site as a cell with a portrait, level, rarity and a lock. onLayoutLoaded()
 * finds the parts by tag and hides portrait and level until setCard() fills them. The lock works
 * separately: setState() stores the level that opens the site, and checkState() compares it with
 * the player's. A part the layout lacks stays null and is skipped.
 */
#include "heroes/formation/HeroAuxiliaryFormationHeroCell.h"

#include <string>

#include "data/User.h"
#include "runtime/AnimationUtil.h"

namespace {

// The value 1 can serve three tags because each is looked up under a different parent.
constexpr int kPartsTag = 1;
constexpr int kButtonTag = 1;
constexpr int kPortraitTag = 3;
constexpr int kLevelTag = 4;
constexpr int kLockTag = 5;
constexpr int kLabelTag = 1;

}  // namespace

HeroAuxiliaryFormationHeroCell* HeroAuxiliaryFormationHeroCell::create() {
  return engine::makeAutoreleased<HeroAuxiliaryFormationHeroCell>();
}

// The rarity node is bound by name through bindMember(), unlike the parts found by tag.
HeroAuxiliaryFormationHeroCell::HeroAuxiliaryFormationHeroCell() { _members.add("_rarity", &_rarity); }

void HeroAuxiliaryFormationHeroCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  engine::Node* parts = nodeByTagPath(this, {kPartsTag});
  // Without the parts node nothing is looked up.
  if (!parts) return;
  _button = requireNode<engine::PushButton>(parts->childByTag(kButtonTag));
  _portrait = requireNode<engine::Sprite>(parts->childByTag(kPortraitTag));
  _levelNode = requireNode<engine::Node>(parts->childByTag(kLevelTag));
  _lockNode = requireNode<engine::Node>(parts->childByTag(kLockTag));
  if (_portrait) _portrait->setVisible(false);
  if (_levelNode) _levelNode->setVisible(false);
}

void HeroAuxiliaryFormationHeroCell::setCard(const Card& card) {
  _cardUid = card.id;
  // Visibility follows the cell's _isNull and not the card, so that flag must be right before this
  // call.
  if (_portrait) _portrait->setVisible(!_isNull);
  if (_levelNode) _levelNode->setVisible(!_isNull);
  if (_isNull && _rarity) _rarity->setRatity(static_cast<ERarity::Enum>(0));
  // An empty card stops here, after its uid is stored, so the old texture and level text remain in
  // place.
  if (card.isNull()) return;
  if (_portrait) {
    // A card without an icon texture keeps the portrait's previous picture.
    if (engine::Texture* texture = card.getSmallIconTexture()) _portrait->setTexture(texture);
  }
  if (_rarity) _rarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
  if (_levelNode) setLabelText(_levelNode->childByTag(kLabelTag), std::to_string(card.level));
}

// This updates the number on the lock but not its visibility, so checkState() has to follow.
void HeroAuxiliaryFormationHeroCell::setState(int openLevel) {
  _openLevel = openLevel;
  if (_lockNode) setLabelText(_lockNode->childByTag(kLabelTag), std::to_string(openLevel));
}

bool HeroAuxiliaryFormationHeroCell::checkState() {
  // The opening level itself is enough: with 30 required, level 29 is locked and level 30 is open.
  const bool open = User::Self()->level >= _openLevel;
  if (_lockNode) _lockNode->setVisible(!open);
  return open;
}

void HeroAuxiliaryFormationHeroCell::setEnableButton(bool enabled) {
  if (_button) _button->setEnabled(enabled);
}

void HeroAuxiliaryFormationHeroCell::onClickCheckAllHeroes(engine::Node*) {
  // The delegate receives the cell itself, which tells a handler shared by several cells which one
  // was clicked.
  if (_clickDelegate) _clickDelegate(this);
}

void HeroAuxiliaryFormationHeroCell::setAnimation(const std::string& timeline) {
  playCCBAnimation(this, timeline.c_str());
}

bool HeroAuxiliaryFormationHeroCell::bindMember(engine::RefCounted* target, const std::string& name,
                                                engine::Node* node) {
  // The target is compared first, so a name meant for another object is not bound here.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::ButtonHandler HeroAuxiliaryFormationHeroCell::bindButton(engine::RefCounted* target,
                                                                               const std::string& name) {
  // An empty handler tells the caller that this cell does not handle the button.
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickCheckAllHeroes") return {};
  return [this](engine::Node* sender, int) { onClickCheckAllHeroes(sender); };
}
