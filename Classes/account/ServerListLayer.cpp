/*
 * Shows two scrolling lists of zones in a dialog and reports the id of the touched row. Reading
 * the layout has to bind the two holder nodes before onLayoutLoaded builds a list inside each;
 * make then fills the source of the recent zones and reloads both. A row's tag carries the zone id
 * from updateCell to touched, so a touch needs no lookup by index. Touches that the lists do not
 * take reach the dialog's own handlers, which close it on a tap but not after a drag.
 */
#include "account/ServerListLayer.h"

#include "base/LoadCCB.h"
#include "data/LocalUserInfo.h"
#include "data/ZonePrototype.h"

ServerListLayer* ServerListLayer::make() {
  auto* layer = dynamic_cast<ServerListLayer*>(loadCCB(kLayout));
  if (!layer) return nullptr;
  // Both lists were built and loaded while the layout was read, before this source had its ids, so
  // the update below is needed to show them.
  layer->_latestSource.setSources(LocalUserInfo::shared().loginZoneIDs);
  layer->updateUI();
  return layer;
}

ServerListLayer* ServerListLayer::create() { return engine::makeAutoreleased<ServerListLayer>(); }

ServerListLayer::ServerListLayer() {
  _members.add("_latestTableViewHolder", &_latestTableViewHolder);
  _members.add("_allTableViewHolder", &_allTableViewHolder);
}

bool ServerListLayer::init() {
  if (!ConfirmDialog::init()) return false;
  _touchMoved = false;
  return true;
}

namespace {

// A list made before its rows were known keeps the offset of an empty list; a reload starts at the top row.
void reloadFromTop(engine::CellList* list) {
  if (!list) return;
  list->reloadData();
  // minOffset is read after reloadData, so that it reflects the new rows.
  list->setOffset(engine::Point(0, list->minOffset().y));
}

}  // namespace

void ServerListLayer::updateLatestUI() { reloadFromTop(_latestList.get()); }

void ServerListLayer::updateAllUI() { reloadFromTop(_allList.get()); }

void ServerListLayer::updateUI() {
  updateLatestUI();
  updateAllUI();
}

void ServerListLayer::cellSelected(int zoneId) {
  // _target is a weak reference and reads null once the target is destroyed. The callback holds a
  // raw pointer to the same object, so it must not run then.
  if (_target.get() && _callback) _callback(this, zoneId);
}

engine::Node* ServerListLayer::makeCell() { return loadCCB(kCellLayout); }

void ServerListLayer::updateCell(engine::Node* row, const ZonePrototype& zone) {
  if (!row) return;
  setLabelText(row->childByTag(kShortNameTag), zone.serverIdName);
  setLabelText(row->childByTag(kNameTag), zone.serverName);
  // State n has the marker with tag n + 2: status 2 shows tag 4 and hides tags 3, 5, 6 and 7. All
  // five are set on each call because a recycled row still shows its former zone's marker.
  for (int state = 1; state <= kStateCount; ++state)
    if (engine::Node* marker = row->childByTag(state + 2)) marker->setVisible(state == zone.status);
  row->setTag(zone.id);
}

engine::Size ServerListLayer::cellRowSize() {
  // The first call makes one row just to measure it, and later calls return the stored size. A
  // layout that could not be read gives a zero size.
  static const engine::Size size = [] {
    engine::Retained<engine::Node> row(makeCell());
    return row ? row->contentSize() : engine::Size::Zero;
  }();
  return size;
}

engine::ListCell* ServerListLayer::rowCellFor(engine::CellList* list) {
  if (engine::ListCell* cell = list->dequeueCell()) return cell;
  engine::ListCell* cell = engine::ListCell::create();
  // A cell is returned even when its row could not be made, so its users test for children first.
  if (engine::Node* row = makeCell()) cell->addChild(row);
  return cell;
}

int ServerListLayer::cellCount(engine::CellList*) { return static_cast<int>(ZonePrototype::getZoneList().size()); }

engine::Size ServerListLayer::cellSize(engine::CellList*) { return cellRowSize(); }

engine::ListCell* ServerListLayer::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = rowCellFor(list);
  const std::vector<ZonePrototype>& zones = ZonePrototype::getZoneList();
  if (index >= 0 && static_cast<std::size_t>(index) < zones.size() && !cell->children().empty())
    updateCell(cell->children().front(), zones[static_cast<std::size_t>(index)]);
  return cell;
}

void ServerListLayer::touched(engine::CellList*, engine::ListCell* cell) {
  if (!cell || cell->children().empty()) return;
  // The callback may remove the picker; it stays until the frame ends, as the list reporting to it does.
  retain();
  autorelease();
  cellSelected(cell->children().back()->tag());
}

void ServerListLayer::setHighlight(engine::ListCell* cell, bool on) {
  if (!cell || cell->children().empty()) return;
  if (engine::Node* highlight = cell->children().front()->childByTag(kHighlightTag)) highlight->setVisible(on);
}

void ServerListLayer::highlighted(engine::CellList*, engine::ListCell* cell) { setHighlight(cell, true); }

void ServerListLayer::unhighlighted(engine::CellList*, engine::ListCell* cell) { setHighlight(cell, false); }

engine::CellList* ServerListLayer::makeList(engine::Node* holder, engine::CellSource* source) {
  if (!holder) return nullptr;
  engine::CellList* list = engine::CellList::create(source, holder->contentSize());
  if (!list) return nullptr;
  list->setDirection(engine::ScrollDirection::Vertical);
  // Position and anchor at zero put the list's origin on the holder's; with the holder's content
  // size it covers the holder exactly.
  list->setPosition(engine::Point::Zero);
  list->setAnchor(engine::Point::Zero);
  list->setFillOrder(engine::FillOrder::TopDown);
  list->setListener(this);
  // A touch a list takes is not also a tap on the dialog.
  list->setSwallowsTouches(true);
  holder->addChild(list);
  list->reloadData();
  return list;
}

void ServerListLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  // A holder the layout did not bind yields a null list, which reloadFromTop passes over.
  _latestList = makeList(_latestTableViewHolder, &_latestSource);
  _allList = makeList(_allTableViewHolder, this);
  ConfirmDialog::onLayoutLoaded(node, builder);
}

bool ServerListLayer::onTouchBegan(engine::Touch* touch) {
  // Each touch counts as a tap until it moves; a drag from the touch before must not keep this one
  // from closing the dialog.
  _touchMoved = false;
  return ConfirmDialog::onTouchBegan(touch);
}

void ServerListLayer::onTouchMoved(engine::Touch*) { _touchMoved = true; }

void ServerListLayer::onTouchEnded(engine::Touch*) {
  if (_touchMoved) return;
  engine::Retained<engine::Node> keep(this);  // removal may drop the last other reference
  onComplete();
  removeFromParent(true);
}

engine::ActionBinder::TapHandler ServerListLayer::bindTap(engine::RefCounted*, const std::string&) { return {}; }

engine::ActionBinder::ButtonHandler ServerListLayer::bindButton(engine::RefCounted*, const std::string&) { return {}; }

bool ServerListLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
