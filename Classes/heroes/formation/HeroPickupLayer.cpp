/*
 * Lets the player pick one card from a scrolling grid and reports the choice through a callback.
 * The make functions load the layout, which builds the grid, and then store the cards; entering
 * the scene fills the grid from them. A tap on a cell or on close records the outcome in the
 * selection fields and then schedules the callback, which can read it from there.
 */
#include "heroes/formation/HeroPickupLayer.h"

#include "base/LoadCCB.h"
#include "heroes/formation/HeroPickupCell.h"

HeroPickupLayer* HeroPickupLayer::create() { return engine::makeAutoreleased<HeroPickupLayer>(); }

HeroPickupLayer::HeroPickupLayer() { _members.add("_tableViewLayer", &_tableViewLayer); }

bool HeroPickupLayer::init() {
  if (!ConfirmDialog::init()) return false;
  _selectedIndex = -1;
  _selectedCardUID = 0;
  return true;
}

HeroPickupLayer* HeroPickupLayer::make(const std::vector<Card>& cards) {
  auto* layer = dynamic_cast<HeroPickupLayer*>(loadCCB(kLayout));
  // The cards are copied in after loadCCB has returned, so the grid made during loading has
  // nothing to show until onEnter reloads it.
  if (layer) layer->_cards = cards;
  return layer;
}

HeroPickupLayer* HeroPickupLayer::make(const std::vector<Card>& cards, CallbackHelper* callback) {
  HeroPickupLayer* layer = make(cards);
  if (layer) layer->setCompletedCallback(callback);
  return layer;
}

HeroPickupLayer* HeroPickupLayer::make(const std::vector<Card>& cards, bool showFormationFlags) {
  HeroPickupLayer* layer = make(cards);
  if (layer) layer->_showFormationFlags = showFormationFlags;
  return layer;
}

void HeroPickupLayer::onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) {
  if (_tableViewLayer && _tableViewLayer->parent()) {
    _grid = engine::CellGrid::create(this, _tableViewLayer->contentSize());
    if (_grid) {
      _grid->setPosition(_tableViewLayer->position());
      _grid->setDirection(engine::ScrollDirection::Vertical);
      _grid->setFillOrder(engine::FillOrder::TopDown);
      _grid->setColumns(kColumns);
      _grid->setListener(this);
      // The grid becomes a sibling of the placeholder, not its child, so the position copied from
      // it means the same place.
      _tableViewLayer->parent()->addChild(_grid.get());
    }
  }
  ConfirmDialog::onLayoutLoaded(root, builder);
}

void HeroPickupLayer::onEnter() {
  ConfirmDialog::onEnter();
  if (_grid) _grid->reloadData();
  setDirty();
}

void HeroPickupLayer::closeClicked(engine::Node*) {
  // A uid of 0 stands for closing without a choice, the same value init sets.
  _selectedCardUID = 0;
  _invokeCallbackFun();
}

void HeroPickupLayer::_invokeCallbackFun() {
  if (_completedCallback) _completedCallback->scheduleOnce();
}

int HeroPickupLayer::cellCount(engine::CellList*) { return static_cast<int>(_cards.size()); }

engine::Size HeroPickupLayer::cellSize(engine::CellList*) {
  // Loads one cell just to measure it and keeps the result for all later calls, from any picker.
  // The Retained holder frees that cell when the lambda returns.
  static const engine::Size size = [] {
    engine::Retained<HeroPickupCell> row(HeroPickupCell::make());
    return row ? row->contentSize() : engine::Size{};
  }();
  return size;
}

engine::ListCell* HeroPickupLayer::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return cell;
  const Card& card = _cards[static_cast<std::size_t>(index)];
  // A reused list cell still carries its row under kRowTag, so the layout is loaded only for list
  // cells that have none; the row is then refilled with this card.
  auto* row = dynamic_cast<HeroPickupCell*>(cell->childByTag(kRowTag));
  if (!row) {
    row = HeroPickupCell::make();
    if (!row) return cell;
    cell->addChild(row, 0, kRowTag);
  }
  cell->setTag(card.id);
  row->setCard(card);
  // Both marks are written on or off each time, because a reused row may still show those of its
  // previous card.
  if (_showFormationFlags) {
    row->setMainFormation(card.isInSite());
    row->setAuxFormation(card.isInAuxSite());
  }
  return cell;
}

void HeroPickupLayer::touched(engine::CellList*, engine::ListCell* cell) {
  if (!cell || cell->index() < 0 || static_cast<std::size_t>(cell->index()) >= _cards.size()) return;
  _selectedIndex = cell->index();
  // Index and uid are set before the callback is scheduled, so it finds the new choice. With cards
  // of ids 7 and 9, touching index 1 stores 9.
  _selectedCardUID = _cards[static_cast<std::size_t>(_selectedIndex)].id;
  _invokeCallbackFun();
}

engine::ActionBinder::TapHandler HeroPickupLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler means that this layer does not handle the name or target.
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  return [this](engine::Node* sender) { closeClicked(sender); };
}

bool HeroPickupLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
