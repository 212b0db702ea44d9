/*
 * Lists what can be spent on the chosen target and applies each touch to the screen's two material
 * slots. Cell 0 stands for the crystal and card k of the list sits at cell k + 1, an offset that
 * counting, drawing and touching share. The slots belong to the screen: a touch changes them and
 * then calls updateUI, which rebuilds this list and redraws the marks.
 */
#include "heroes/growth/ChooseMaterialDataSource.h"

#include "data/DBTableBase.h"
#include "data/HeroEvoPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/CellList.h"
#include "engine/ui/Textures.h"
#include "heroes/growth/HeroAdvanceScene.h"
#include "heroes/growth/HeroLvUpCell.h"

namespace {

constexpr int kCrystalRarity = 3;

// Cards at positions 1 to 6 are drawn masked and cannot be chosen; 0 or 7 leaves a card free.
bool inMainSite(const Card& card) { return card.fightPos >= 1 && card.fightPos <= 6; }

void setPart(HeroLvUpCell* cell, int part, bool on) {
  if (engine::Node* n = cell->part(part)) n->setVisible(on);
}

}  // namespace

void ChooseMaterialDataSource::updateData() {
  _cards.clear();
  const Card* target = _screen->targetCard();
  const HeroEvoPrototype* row = target ? DBTableBase<HeroEvoPrototype, int>::findByID(target->cardId) : nullptr;
  // Without a target or its row the list stays empty, yet cellCount still reports the crystal
  // cell.
  if (!row) return;
  for (const Card& c : User::Self()->getCards())
    if (c.id != target->id && row->isMaterial(c.getCardTypeID(), c.level)) _cards.push_back(c);
}

// Each slot that holds a crystal reserves one full consumption. With 10 owned and a consumption of
// 3, one such slot leaves 7 and two leave 4.
int ChooseMaterialDataSource::crystalsLeft() const {
  int held = 0;
  for (int slot : _screen->slots()) held += _screen->isAdvCrystal(slot);
  return User::Self()->getAdvCrystalNum() - held * _screen->crystalConsumption();
}

// Masked when the rest cannot pay for one more slot or both slots are taken. With 5 owned at 3
// each, the first crystal leaves 2, so a second is refused.
bool ChooseMaterialDataSource::crystalMasked() const {
  const auto& slots = _screen->slots();
  return crystalsLeft() < _screen->crystalConsumption() || (slots[0] > 0 && slots[1] > 0);
}

int ChooseMaterialDataSource::cellCount(engine::CellList*) { return static_cast<int>(_cards.size()) + 1; }

engine::Size ChooseMaterialDataSource::cellSize(engine::CellList*) { return HeroLvUpCell::cellSize(); }

engine::ListCell* ChooseMaterialDataSource::cellAt(engine::CellList* list, int index) {
  auto* cell = dynamic_cast<HeroLvUpCell*>(list->dequeueCell());
  if (!cell) cell = HeroLvUpCell::create();
  setPart(cell, HeroLvUpCell::kControlNode, false);
  if (index == 0) {
    cell->setTag(WorldParPrototype::shared().universalid);
    // The level label of the crystal cell carries the number of crystals left.
    cell->setLevel(crystalsLeft());
    cell->setIcon(engine::Textures::shared().add(HeroAdvanceScene::kCrystalIcon));
    for (int part : {int(HeroLvUpCell::kLevelFrame), int(HeroLvUpCell::kTargetFlag), int(HeroLvUpCell::kExpFlag)})
      setPart(cell, part, false);
    cell->setRarity(kCrystalRarity);
    setPart(cell, HeroLvUpCell::kDisabledMask, crystalMasked());
    return cell;
  }
  // The index may equal the list's size because of the crystal cell: 5 cards occupy cells 1 to 5.
  if (index < 0 || static_cast<std::size_t>(index) > _cards.size()) return cell;
  const Card& card = _cards[static_cast<std::size_t>(index - 1)];
  const auto& slots = _screen->slots();
  cell->setTag(card.id);
  setPart(cell, 9, false);
  setPart(cell, HeroLvUpCell::kLevelFrame, true);
  cell->setExpFlag(slots[0] == card.id || slots[1] == card.id);
  cell->setLevel(card.level);
  cell->setIcon(card.getSmallIconTexture());
  setPart(cell, HeroLvUpCell::kDisabledMask, inMainSite(card));
  cell->setTargetFlag(card.id == _screen->targetUid());
  cell->setRarity(card.rarity);
  return cell;
}

void ChooseMaterialDataSource::touchIndex(int index) {
  auto& slots = _screen->slots();
  if (index == 0) {
    if (crystalMasked()) return;
    // crystalMasked has just ruled out two full slots, so pushMaterial finds a free one.
    _screen->pushMaterial(WorldParPrototype::shared().universalid);
    return _screen->updateUI();
  }
  if (index < 1 || static_cast<std::size_t>(index) > _cards.size()) return;
  const Card& card = _cards[static_cast<std::size_t>(index - 1)];
  if (inMainSite(card)) return;
  // The slots are searched for this card before a free one is looked for, so a second touch takes
  // the card out instead of placing it twice. With both slots held by others nothing changes.
  if (slots[0] == card.id) {
    slots[0] = -1;
  } else if (slots[1] == card.id) {
    slots[1] = -1;
  } else if (slots[0] < 0) {
    slots[0] = card.id;
  } else if (slots[1] < 0) {
    slots[1] = card.id;
  }
  _screen->updateUI();
}

void ChooseMaterialDataSource::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) touchIndex(cell->index());
}

void ChooseMaterialDataSource::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* c = dynamic_cast<HeroLvUpCell*>(cell)) c->setHiglight(true);
}

void ChooseMaterialDataSource::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* c = dynamic_cast<HeroLvUpCell*>(cell)) c->setHiglight(false);
}
