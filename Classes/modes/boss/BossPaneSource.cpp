/*
 * Shared base of list panes over a DungeonModel: createTable keeps the model and builds the list,
 * cellSize measures the row layout, and row turns a set of texts into a filled cell.
 */
#include "modes/boss/BossPaneSource.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "engine/ui/ListCell.h"

engine::CellList* BossPaneSource::createTable(DungeonModel* model, const engine::Size& size) {
  // Must be set before reloadData, which makes the list ask this source for its rows.
  _model = model;
  engine::CellList* list = engine::CellList::create(this, size);
  if (!list) return nullptr;
  list->setDirection(engine::ScrollDirection::Vertical);
  list->setFillOrder(engine::FillOrder::TopDown);
  list->setAnchor(engine::Point(0, 0));
  list->setPosition(engine::Point(0, 0));
  list->reloadData();
  return list;
}

engine::Size BossPaneSource::cellSize(engine::CellList*) {
  // A separate flag marks the measurement as done, so a layout that fails to load gives a zero
  // size and is not tried again.
  if (!_sized) {
    engine::Node* root = loadCCB(_cellLayout);
    _rowSize = root ? root->contentSize() : engine::Size::Zero;
    _sized = true;
  }
  return _rowSize;
}

engine::ListCell* BossPaneSource::row(engine::CellList* list, const std::vector<std::string>& texts) {
  engine::ListCell* cell = list->dequeueCell();
  // A reused cell still carries the row it showed before.
  if (cell)
    cell->removeAllChildren();
  else
    cell = engine::ListCell::create();
  engine::Node* root = loadCCB(_cellLayout);
  if (!root) return cell;
  cell->addChild(root);
  engine::Node* holder = root->childByTag(1);
  for (std::size_t i = 0; i < texts.size(); ++i)
    setLabelText(holder ? holder->childByTag(static_cast<int>(i) + 1) : nullptr, texts[i]);
  return cell;
}
