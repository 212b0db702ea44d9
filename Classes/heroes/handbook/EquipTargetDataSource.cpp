/*
 * Draws the targets held by the detail page as a row of small cells and sends a touched cell's id
 * back to that page. It keeps no list itself: count and content are read from the owner at each
 * call, so the owner has to reload the table after changing its list. Without an owner there are
 * no cells.
 */
#include "heroes/handbook/EquipTargetDataSource.h"

#include "data/EquipPrototype.h"
#include "engine/ui/ListCell.h"
#include "heroes/handbook/EquipHandbookCell.h"
#include "heroes/handbook/EquipHandbookDetailLayer.h"

namespace {

constexpr int kContentTag = 1;

}  // namespace

int EquipTargetDataSource::cellCount(engine::CellList*) {
  return _owner ? static_cast<int>(_owner->getCanCombineList().size()) : 0;
}

engine::Size EquipTargetDataSource::cellSize(engine::CellList*) { return {kCellSide, kCellSide}; }

engine::ListCell* EquipTargetDataSource::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // The owner returns its list by value, so the range check and the lookup below work on one copy.
  const std::vector<const EquipPrototype*> targets =
      _owner ? _owner->getCanCombineList() : std::vector<const EquipPrototype*>();
  if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) return cell;
  auto* content = dynamic_cast<EquipHandbookCell*>(cell->childByTag(kContentTag));
  if (!content) {
    content = EquipHandbookCell::createLayer();
    if (!content) return cell;
    cell->addChild(content, 0, kContentTag);
  }
  const EquipPrototype* piece = targets[static_cast<std::size_t>(index)];
  // Here the list cell itself is scaled, since setScale on the content would reach only the frame
  // around the icon.
  cell->setScale(kCellScale);
  cell->setTag(piece->getId());
  content->setTexture(piece->getIconTexture());
  content->setRarity(true, piece->getRarity());
  return cell;
}

// No click delegate is set on these contents, so the page changes through this touch alone.
void EquipTargetDataSource::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell && _owner) _owner->setCard(cell->tag());
}
