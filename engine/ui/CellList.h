#pragma once

#include <map>
#include <vector>

#include "engine/ui/CellSource.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/ScrollArea.h"

namespace engine {

enum class FillOrder { TopDown, BottomUp };

// A scroll area showing the cells of a source: vertical lists fill top-down or bottom-up, horizontal ones
// left to right. Only the cells whose frame meets the view are children of the container; the others go
// to a free list for dequeueCell(). A touch over a cell highlights it; a drag unhighlights it; an end
// without a drag unhighlights it and reports it touched; a cancel unhighlights it. Source and listener
// are not retained.
class CellList : public ScrollArea {
 public:
  static CellList* create(CellSource* source, const Size& viewSize, Node* container = nullptr);
  bool initWithSource(CellSource* source, const Size& viewSize, Node* container);

  void setSource(CellSource* source) { _source = source; }
  CellSource* source() const { return _source; }
  void setListener(CellListener* listener) { _listener = listener; }
  CellListener* listener() const { return _listener; }
  void setFillOrder(FillOrder order) { _fillOrder = order; }
  FillOrder fillOrder() const { return _fillOrder; }

  // Recycles every cell, recomputes positions and content size and builds the visible cells. Keeps the
  // offset, except on the first load or after a direction change, when it shows the start.
  void reloadData();
  // A recycled cell (autoreleased), or null when there is none.
  ListCell* dequeueCell();
  // Asks the source again for that cell.
  void updateCellAtIndex(int index);
  // The built cell showing the index, or null.
  ListCell* cellAtIndex(int index) const;
  int cellCount() const { return _count; }
  // Built cells in index order.
  std::vector<ListCell*> builtCells() const;
  std::size_t freeCellCount() const { return _free.size(); }
  // The frame of a cell in the container's space.
  virtual Rect cellFrame(int index) const;
  // The part of the container the view shows, in the container's space; empty while it is scaled to nothing.
  Rect viewInContainer() const;
  // The index whose frame holds a point of the container's space, or -1.
  int indexAt(const Point& inContainer) const;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 protected:
  void scrolled() override;
  // Positions and content size for the current count.
  virtual void computeLayout();
  // The offset that shows the first cells.
  virtual Point startOffset() const;
  bool isHorizontal() const { return direction() == ScrollDirection::Horizontal; }
  void setCount(int count) { _count = count; }

 private:
  void computeAndPlace();
  void updateVisibleCells();
  bool isInView(const Rect& frame) const;
  void build(int index);
  void recycle(int index);
  void dropTouchedCell();

  CellSource* _source = nullptr;
  CellListener* _listener = nullptr;
  FillOrder _fillOrder = FillOrder::BottomUp;
  int _count = 0;
  std::vector<float> _positions;  // start of each cell along the direction; one past the end holds the total
  std::map<int, Retained<ListCell>> _used;
  std::vector<Retained<ListCell>> _free;
  Retained<ListCell> _touchedCell;
  bool _loaded = false;
  ScrollDirection _laidOutDirection = ScrollDirection::Both;
};

}  // namespace engine
