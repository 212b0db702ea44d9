/*
 * Shows one enemy team of a tower floor and reports a tap on its fight button. Loading the layout
 * binds the named nodes, then onLayoutLoaded collects the hero cells and stars that setGAHero and
 * setInfo walk by index. The owner fills the cell through the setters and receives the cell itself
 * in its delegate.
 */
#include "modes/tower/GAFightCell.h"

#include "base/LoadCCB.h"
#include "modes/tower/GAHeroCell.h"

GAFightCell* GAFightCell::make() {
  return dynamic_cast<GAFightCell*>(loadCCB(kLayout, "GAFightCell", GAFightCellLoader::loader()));
}

GAFightCell* GAFightCell::create() { return engine::makeAutoreleased<GAFightCell>(); }

GAFightCell::GAFightCell() {
  _members.add("_heroParent", &_heroParent);
  _members.add("_starParent", &_starParent);
  _members.add("_finishTag", &_finishTag);
  _members.add("_button", &_button);
  _members.add("_myHeroes", &_myHeroes);
  _members.add("_enemyHeroes", &_enemyHeroes);
}

// Needs the parents already bound. Child order becomes index order, so it decides which cell takes
// which hero and which star lights first.
void GAFightCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (_heroParent)
    for (engine::Node* child : _heroParent->children()) _heroCells.push_back(child);
  if (_starParent)
    for (engine::Node* child : _starParent->children()) _stars.push_back(child);
}

void GAFightCell::setInfo(int count, int stars) {
  if (_myHeroes) setLabelText(_myHeroes, std::to_string(count));
  // Star i stands for difficulty i + 1: with stars at 2, indexes 0 and 1 show and the others are
  // hidden.
  for (std::size_t i = 0; i < _stars.size(); ++i) _stars[i]->setVisible(static_cast<int>(i) + 1 <= stars);
}

// The skin ids set how many cells are shown; a shorter level or rarity list is padded with 0.
void GAFightCell::setGAHero(const std::vector<int>& levels, const std::vector<int>& skinIds,
                            const std::vector<int>& rarities) {
  for (std::size_t i = 0; i < _heroCells.size(); ++i) {
    auto* cell = dynamic_cast<GAHeroCell*>(_heroCells[i]);
    if (!cell) continue;
    cell->setBloodVisible(false);
    cell->setEnableButton(false);
    const bool shown = i < skinIds.size();
    cell->setVisible(shown);
    if (!shown) continue;
    cell->setCard(i < levels.size() ? levels[i] : 0, skinIds[i], i < rarities.size() ? rarities[i] : 0);
    // Repeated after setCard, so the blood bar ends up hidden whatever drawing the card does to
    // it.
    cell->setBloodVisible(false);
  }
  // Counts the ids passed in, not the cells filled.
  if (_enemyHeroes) setLabelText(_enemyHeroes, std::to_string(skinIds.size()));
}

void GAFightCell::setState(bool finished, bool enabled) {
  if (_finishTag) _finishTag->setVisible(finished);
  if (_button) {
    _button->setVisible(!finished);
    // Set apart from visibility: an unfinished team can show its button disabled.
    _button->setEnabled(enabled);
  }
}

void GAFightCell::onClickStartBattle(engine::Node*) {
  // Without a delegate the tap is dropped.
  if (_click) _click(this);
}

bool GAFightCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GAFightCell::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickStartBattle") return {};
  return [this](engine::Node* sender) { onClickStartBattle(sender); };
}
