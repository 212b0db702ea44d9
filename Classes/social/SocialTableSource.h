#pragma once

#include <functional>

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/ListCell.h"
#include "social/BaseTableCell.h"

class FriendScene;

// What the friends screen's four lists share: each is its table's source and listener, knows its screen, and
// highlights the touched row. No scrolling behaviour of its own.
class SocialTableSource : public engine::CellSource, public engine::CellListener {
 public:
  void setOwner(FriendScene* owner) { _owner = owner; }  // not retained: the screen owns its lists
  FriendScene* owner() const { return _owner; }

  void highlighted(engine::CellList*, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList*, engine::ListCell* cell) override;

  // The row of a touched or shown cell; null when the cell holds none.
  static BaseTableCell* rowOf(engine::ListCell* cell);
  // A recycled cell whose row is still of the kind, else a new cell with a row from make (null rows add nothing).
  template <class Row>
  static engine::ListCell* cellWithRow(engine::CellList* list, const std::function<Row*()>& make, Row** row) {
    engine::ListCell* cell = list->dequeueCell();
    *row = cell ? dynamic_cast<Row*>(rowOf(cell)) : nullptr;
    if (*row) {
      // A recycled row may still be sliding in: it starts again from the cell's origin.
      (*row)->stopAllMotions();
      (*row)->setPosition(engine::Point(0, 0));
      return cell;
    }
    if (!cell) cell = engine::ListCell::create();
    cell->removeAllChildren();
    if ((*row = make()) != nullptr) cell->addChild(*row, 0, BaseTableCell::kRowTag);
    return cell;
  }
  // The content size of one row of the kind, made once per process.
  template <class Row>
  static engine::Size rowSizeOf(const std::function<Row*()>& make) {
    static const engine::Size size = [&] {
      engine::Retained<Row> row(make());
      return row ? row->contentSize() : engine::Size::Zero;
    }();
    return size;
  }

 private:
  FriendScene* _owner = nullptr;
};
