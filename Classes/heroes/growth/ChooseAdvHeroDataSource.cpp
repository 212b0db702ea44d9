/*
 * Feeds the advance screen's grid with the player's eligible heroes and turns a touch into the
 * screen's target. The list holds copies taken by updateData, so it shows the cards as they were
 * then, until the next call. A cell carries its hero's uid as its tag, and a touch reads that tag
 * back instead of an index.
 */
#include "heroes/growth/ChooseAdvHeroDataSource.h"

#include "data/DBTableBase.h"
#include "data/HeroEvoPrototype.h"
#include "data/User.h"
#include "engine/ui/CellList.h"
#include "engine/ui/PushButton.h"
#include "heroes/growth/HeroAdvanceScene.h"
#include "heroes/growth/HeroLvUpCell.h"

namespace {

constexpr int kHighestRarity = 3;

}  // namespace

// A card without an advance row fails before its level is compared. With a minimum level of 20, a
// rarity 3 hero at level 20 passes and one at 19 does not.
bool ChooseAdvHeroDataSource::isEligible(const Card& card) {
  const HeroEvoPrototype* row = DBTableBase<HeroEvoPrototype, int>::findByID(card.cardId);
  return card.rarity <= kHighestRarity && row && card.level >= row->mincardlv;
}

void ChooseAdvHeroDataSource::updateData() {
  _cards.clear();
  for (const Card& c : User::Self()->getCards())
    if (isEligible(c)) _cards.push_back(c);
}

int ChooseAdvHeroDataSource::cellCount(engine::CellList*) { return static_cast<int>(_cards.size()); }

engine::Size ChooseAdvHeroDataSource::cellSize(engine::CellList*) { return HeroLvUpCell::cellSize(); }

engine::ListCell* ChooseAdvHeroDataSource::cellAt(engine::CellList* list, int index) {
  auto* cell = dynamic_cast<HeroLvUpCell*>(list->dequeueCell());
  if (!cell) cell = HeroLvUpCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return cell;
  const Card& card = _cards[static_cast<std::size_t>(index)];
  cell->setTag(card.id);
  // The material source shares this grid and cell class, so a reused cell may still show its mask
  // or flag, or have lost its level frame as the crystal cell does.
  for (int part : {int(HeroLvUpCell::kControlNode), 9, int(HeroLvUpCell::kExpFlag), int(HeroLvUpCell::kDisabledMask)})
    if (engine::Node* n = cell->part(part)) n->setVisible(false);
  if (engine::Node* frame = cell->part(HeroLvUpCell::kLevelFrame)) frame->setVisible(true);
  cell->setLevel(card.level);
  cell->setIcon(card.getSmallIconTexture());
  cell->setTargetFlag(card.id == _screen->targetUid());
  cell->setRarity(card.rarity);
  return cell;
}

void ChooseAdvHeroDataSource::touched(engine::CellList*, engine::ListCell* cell) {
  auto* c = dynamic_cast<HeroLvUpCell*>(cell);
  if (!c) return;
  if (auto* button = dynamic_cast<engine::PushButton*>(c->part(HeroLvUpCell::kButton))) button->setSelected(true);
  // updateUI comes last because it reads both the target and the state, and then hands the grid to
  // the material source.
  _screen->setTarget(c->tag());
  _screen->ChangeState(EOperationState::ChooseMaterials);
  _screen->updateUI();
}

void ChooseAdvHeroDataSource::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* c = dynamic_cast<HeroLvUpCell*>(cell)) c->setHiglight(true);
}

void ChooseAdvHeroDataSource::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* c = dynamic_cast<HeroLvUpCell*>(cell)) c->setHiglight(false);
}
