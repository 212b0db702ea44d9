/*
 * Shows the player's banner notices as a vertical list laid over a placeholder child. Once the
 * layout is loaded, the list is built beside that placeholder, filled and scrolled to its tail.
 * The list then asks this layer for counts, sizes and cells, which are answered straight from
 * User, so no copy of the notices is held here. After the notices change, updateUI must be called
 * for the list to show it.
 */
#include "social/WorldMessageLayer.h"

#include "base/TableUtil.h"
#include "data/User.h"
#include "engine/ui/ListCell.h"
#include "social/SocialTableSource.h"
#include "social/WorldNoticeCell.h"

namespace {

constexpr int kRowTag = 1;

}  // namespace

WorldMessageLayer* WorldMessageLayer::create() { return engine::makeAutoreleased<WorldMessageLayer>(); }

WorldMessageLayer::WorldMessageLayer() = default;

void WorldMessageLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The window's own layout holds this list: its holder is found by tag, since members there bind to the window.
  engine::Node* holder = _tableViewLayer = childByTag(kHolderTag);
  // The parent is needed as well, because the list is added as the holder's sibling and takes over
  // its position and size.
  if (!holder || !holder->parent()) {
    logBindingFailure();
    return;
  }
  _table = engine::CellList::create(this, holder->contentSize());
  if (!_table) return;
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _table->setListener(this);
  _table->setPosition(holder->position());
  holder->parent()->addChild(_table);
  // Rows are loaded before the scroll, since the tail depends on them.
  reloadTableData(_table, true);
  tableScrollToTail(_table, false);
}

void WorldMessageLayer::updateUI() {
  // The list stays null when the layout had no usable holder.
  if (_table) reloadTableData(_table, true);
}

int WorldMessageLayer::cellCount(engine::CellList*) {
  return static_cast<int>(User::Self()->getBannerNotices().size());
}

engine::Size WorldMessageLayer::cellSize(engine::CellList*) {
  return SocialTableSource::rowSizeOf<WorldNoticeCell>([] { return WorldNoticeCell::make(); });
}

engine::ListCell* WorldMessageLayer::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A reused cell already carries its row under kRowTag and only gets a new text; a row is made
  // just for a cell without one. If that fails, the cell is returned empty.
  auto* row = dynamic_cast<WorldNoticeCell*>(cell->childByTag(kRowTag));
  if (!row && (row = WorldNoticeCell::make()) != nullptr) cell->addChild(row, 0, kRowTag);
  const auto& notices = User::Self()->getBannerNotices();
  if (row && index >= 0 && index < static_cast<int>(notices.size()))
    row->setMsg(notices[static_cast<std::size_t>(index)].getMsg());
  return cell;
}

bool WorldMessageLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
