/*
 * Shows a source's cells in a scroll area while keeping only those in view built. A reload
 * computes the layout and then, like each scroll, runs updateVisibleCells, which recycles cells
 * that left the view and builds those that entered. Cells move between _used, keyed by index, and
 * _free, from which the source can take them back through dequeueCell. Touches are tracked in
 * _touchedCell and reported to the listener.
 */
#include "engine/ui/CellList.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {

CellList* CellList::create(CellSource* source, const Size& viewSize, Node* container) {
  auto* list = new CellList();
  if (!list->initWithSource(source, viewSize, container)) {
    delete list;
    return nullptr;
  }
  list->autorelease();
  return list;
}

bool CellList::initWithSource(CellSource* source, const Size& viewSize, Node* container) {
  if (!initWithView(viewSize, container)) return false;
  _source = source;
  // This lays out but does not set _loaded, so the first reloadData places the container at the
  // start again.
  computeAndPlace();
  return true;
}

void CellList::computeAndPlace() {
  // The layout sets the content size first, because startOffset may depend on it through
  // minOffset.
  computeLayout();
  placeContainer(startOffset());
  _laidOutDirection = direction();
}

void CellList::computeLayout() {
  int count = _source ? std::max(0, _source->cellCount(this)) : 0;
  setCount(count);
  // Holds running sums: sizes 10, 20 and 30 give 0, 10, 30, 60, the last being the total.
  _positions.assign(static_cast<std::size_t>(count) + 1, 0);
  for (int i = 0; i < count; ++i) {
    Size s = _source->cellSizeAt(this, i);
    _positions[i + 1] = _positions[i] + (isHorizontal() ? s.width : s.height);
  }
  float total = _positions.back();
  setContentSize(isHorizontal() ? Size(total, viewSize().height) : Size(viewSize().width, total));
}

Point CellList::startOffset() const {
  if (isHorizontal() || _fillOrder == FillOrder::BottomUp) return Point::Zero;
  return Point(0, minOffset().y);
}

Rect CellList::cellFrame(int index) const {
  if (index < 0 || index >= _count || static_cast<std::size_t>(index + 1) >= _positions.size()) return Rect::Zero;
  Size s = _source ? _source->cellSizeAt(const_cast<CellList*>(this), index) : Size::Zero;
  float start = _positions[index];
  if (isHorizontal()) return Rect(start, 0, s.width, s.height);
  if (_fillOrder == FillOrder::BottomUp) return Rect(0, start, s.width, s.height);
  float height = container()->contentSize().height;
  // Top-down counts from the container's top. With sizes 10, 20 and 30, cell 0 starts at 60 - 10 =
  // 50 and cell 2 at 0.
  return Rect(0, height - _positions[index + 1], s.width, s.height);
}

int CellList::indexAt(const Point& p) const {
  for (int i = 0; i < _count; ++i)
    if (cellFrame(i).contains(p)) return i;
  return -1;
}

Rect CellList::viewInContainer() const {
  Point o = offset();
  float sx = container()->scaleX(), sy = container()->scaleY();
  if (sx == 0 || sy == 0) return Rect::Zero;
  // Undoes the container's offset and scale: offset -100, scale 2 and view width 300 show x from
  // 50 to 200.
  return Rect(-o.x / sx, -o.y / sy, viewSize().width / sx, viewSize().height / sy);
}

bool CellList::isInView(const Rect& frame) const {
  if (container()->scaleX() == 0 || container()->scaleY() == 0) return false;
  Rect view = viewInContainer();
  // The comparisons are strict, so a frame that merely touches the view's edge is not in view.
  return frame.minX() < view.maxX() && frame.maxX() > view.minX() && frame.minY() < view.maxY() &&
         frame.maxY() > view.minY();
}

void CellList::reloadData() {
  // Keeps the list alive should a source or listener callback release its last other reference.
  Retained<Node> keep(this);
  while (!_used.empty()) recycle(_used.begin()->first);
  if (!_loaded || direction() != _laidOutDirection) {
    computeAndPlace();
  } else {
    computeLayout();
  }
  _loaded = true;
  updateVisibleCells();
}

void CellList::scrolled() {
  updateVisibleCells();
  if (_listener) _listener->scrolled(this);
}

void CellList::updateVisibleCells() {
  // Indices are collected first because recycle erases from _used, which would break the loop over
  // it. Recycling before building also lets the source reuse those cells at once.
  std::vector<int> gone;
  for (const auto& [index, cell] : _used)
    if (index >= _count || !isInView(cellFrame(index))) gone.push_back(index);
  for (int index : gone) recycle(index);
  for (int i = 0; i < _count; ++i)
    if (!_used.count(i) && isInView(cellFrame(i))) build(i);
}

void CellList::build(int index) {
  if (!_source) return;
  Retained<ListCell> cell = _source->cellAt(this, index);
  // The index stays out of _used, so the source is asked again at the next update.
  if (!cell) return;
  // A source may hand back a cell it already gave for another index, or one from the free list.
  for (auto it = _used.begin(); it != _used.end(); ++it) {
    if (it->second == cell) {
      _used.erase(it);
      break;
    }
  }
  // A cell left on the free list while shown could be handed out again for another index.
  _free.erase(std::remove(_free.begin(), _free.end(), cell), _free.end());
  cell->setIndex(index);
  cell->setIgnoresAnchorForPosition(false);
  // With a zero anchor, the position is the frame's origin.
  cell->setAnchor(Point::Zero);
  cell->setPosition(cellFrame(index).origin);
  if (cell->parent() != container()) {
    cell->removeFromParent(false);
    container()->addChild(cell.get());
  }
  _used[index] = cell;
}

void CellList::recycle(int index) {
  auto it = _used.find(index);
  if (it == _used.end()) return;
  // Holds the cell once its _used entry is gone. The listener hears of the unhighlight first, then
  // of the recycling, both before reset().
  Retained<ListCell> cell = it->second;
  _used.erase(it);
  if (cell == _touchedCell) dropTouchedCell();
  if (_listener) _listener->recycling(this, cell.get());
  cell->reset();
  if (cell->parent() == container()) container()->removeChild(cell.get(), true);
  _free.push_back(cell);
}

ListCell* CellList::dequeueCell() {
  if (_free.empty()) return nullptr;
  Retained<ListCell> cell = _free.front();
  _free.erase(_free.begin());
  // The retain and autorelease pair keeps the cell alive for the caller after the local reference
  // ends.
  cell->retain();
  cell->autorelease();
  return cell.get();
}

void CellList::updateCellAtIndex(int index) {
  if (index < 0 || index >= _count) return;
  recycle(index);
  build(index);
}

ListCell* CellList::cellAtIndex(int index) const {
  auto it = _used.find(index);
  return it == _used.end() ? nullptr : it->second.get();
}

std::vector<ListCell*> CellList::builtCells() const {
  std::vector<ListCell*> out;
  for (const auto& entry : _used) out.push_back(entry.second.get());
  return out;
}

void CellList::dropTouchedCell() {
  Retained<ListCell> cell = _touchedCell;
  // Cleared before the callback, so a nested call finds nothing left to unhighlight.
  _touchedCell.reset();
  if (cell && _listener) _listener->unhighlighted(this, cell.get());
}

bool CellList::onTouchBegan(Touch* touch) {
  if (!ScrollArea::onTouchBegan(touch)) return false;
  Retained<Node> keep(this);
  ListCell* cell = cellAtIndex(indexAt(container()->touchToNodeSpace(touch)));
  if (cell) {
    _touchedCell = cell;
    if (_listener) _listener->highlighted(this, cell);
  }
  // The touch is accepted even with no cell under it; indexAt then gives -1 and cellAtIndex null.
  return true;
}

void CellList::onTouchMoved(Touch* touch) {
  Retained<Node> keep(this);
  ScrollArea::onTouchMoved(touch);
  if (isDragging()) dropTouchedCell();
}

void CellList::onTouchEnded(Touch* touch) {
  Retained<Node> keep(this);
  Retained<ListCell> cell = _touchedCell;
  // Taken out before the base class runs, so a recycle during that call does not unhighlight it a
  // second time.
  _touchedCell.reset();
  // Read before the base class handles the end of the touch, which may change the dragging state.
  bool dragged = isDragging();
  ScrollArea::onTouchEnded(touch);
  if (!cell || dragged || !_listener) return;
  _listener->unhighlighted(this, cell.get());
  // Tested again because the unhighlighted callback may have removed the listener.
  if (_listener) _listener->touched(this, cell.get());
}

void CellList::onTouchCancelled(Touch* touch) {
  Retained<Node> keep(this);
  ScrollArea::onTouchCancelled(touch);
  dropTouchedCell();
}

}  // namespace engine
