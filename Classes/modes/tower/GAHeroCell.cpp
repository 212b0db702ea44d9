/*
 * Draws one hero cell from plain numbers. The constructor registers the layout fields, bindMember
 * fills them while the layout loads, and the setters then change the bound nodes, skipping null
 * ones. Icon, level and rarity come from setCard, while the HP bar and dead look come from
 * setBlood, so a full refresh needs both. A button press goes through bindButton and
 * onClickCheckHero to the click delegate.
 */
#include "modes/tower/GAHeroCell.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/HeroSkinPrototype.h"
#include "engine/base/Log.h"

namespace {

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

GAHeroCell* GAHeroCell::make() {
  return dynamic_cast<GAHeroCell*>(loadCCB(kLayout, "GAHeroCell", GAHeroCellLoader::loader()));
}

GAHeroCell* GAHeroCell::create() { return engine::makeAutoreleased<GAHeroCell>(); }

GAHeroCell::GAHeroCell() {
  _members.add("_rarity", &_rarity);
  _members.add("_icon", &_icon);
  _members.add("_levelNumber", &_levelNumber);
  _members.add("_progress", &_progress);
  _members.add("_deadTag", &_deadTag);
  _members.add("_button", &_button);
  _members.add("_levelNode", &_levelNode);
  _members.add("_blood", &_blood);
  _members.add("_mask", &_mask);
}

// Shows again the nodes that the null-card overload hides, so a cell can be reused. An unknown
// skin or a missing texture leaves the previous icon in place.
void GAHeroCell::setCard(int level, int skinId, int rarity) {
  showNode(_icon, true);
  showNode(_levelNumber, true);
  showNode(_levelNode, true);
  if (const HeroSkinPrototype* skin = DBTableBase<HeroSkinPrototype, int>::findByID(skinId))
    if (engine::Texture* texture = skin->getIconTexture())
      if (_icon) _icon->setTexture(texture);
  if (_rarity) _rarity->setRatity(static_cast<ERarity::Enum>(rarity));
  if (_levelNumber) setLabelText(_levelNumber, std::to_string(level));
}

void GAHeroCell::setCard(const Card& card) {
  // The test is by address, so a copy of the null card counts as a real card and leaves the cell
  // as it was.
  if (&card != &Card::NullCard()) {
    engine::Log::write(engine::LogLevel::Debug, "GACell", "NO!!");
    return;
  }
  for (engine::Node* node : {static_cast<engine::Node*>(_icon), _levelNumber, _levelNode, _blood, _mask, _deadTag})
    showNode(node, false);
  if (_rarity) _rarity->setRatity(static_cast<ERarity::Enum>(0));
}

// Sets the mask too, so a setMask call meant to differ has to come afterwards. With 30 of 120 HP
// the bar's x scale becomes 0.25; at 0 HP the bar is hidden and its scale left alone.
void GAHeroCell::setBlood(int current, int maximum) {
  const bool alive = current > 0;
  showNode(_blood, alive);
  showNode(_deadTag, !alive);
  showNode(_mask, !alive);
  if (alive && _progress && maximum > 0)
    _progress->setScaleX(static_cast<float>(current) / static_cast<float>(maximum));
}

void GAHeroCell::setMask(bool visible) { showNode(_mask, visible); }

void GAHeroCell::setBloodVisible(bool visible) { showNode(_blood, visible); }

void GAHeroCell::setEnableButton(bool enabled) {
  if (_button) _button->setEnabled(enabled);
}

void GAHeroCell::setCardState(int state) {
  // Can only turn the tag on; setBlood with positive HP takes it off again.
  if (state < 1) showNode(_deadTag, true);
}

bool GAHeroCell::getIsDead() const { return _deadTag && _deadTag->isVisible(); }

void GAHeroCell::onClickCheckHero(engine::Node*) {
  if (_click) _click(this);
}

bool GAHeroCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::ButtonHandler GAHeroCell::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickCheckHero") return {};
  return [this](engine::Node* sender, int) { onClickCheckHero(sender); };
}
