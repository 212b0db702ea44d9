/*
 * Builds a pop-up table over a snapshot of pieces and passes the player's choice on to the opener.
 * make loads the layout, which creates the table in onLayoutLoaded, and then fills in the pieces
 * and reloads. The table asks for cells through cellCount, cellSize and cellAt, and each row
 * reports back to this dialog, which forwards the piece to its handler and removes itself. While
 * on stage it also listens for equipment changes and closes on them.
 */
#include "heroes/equipment/EquipListUI.h"

#include "base/LoadCCB.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "heroes/HeroRowList.h"
#include "heroes/equipment/EquipListCell.h"
#include "heroes/equipment/EquipModel.h"

namespace {

constexpr int kCellTag = 1;

// Measured once on a freshly made row.
engine::Size rowSize() {
  static const engine::Size size = [] {
    // make returns an autoreleased row that has no parent, so it is held here while its size is
    // read.
    engine::Retained<EquipListCell> row(EquipListCell::make());
    return row ? row->contentSize() : engine::Size{};
  }();
  return size;
}

}  // namespace

EquipListUI* EquipListUI::create() { return engine::makeAutoreleased<EquipListUI>(); }

EquipListUI::EquipListUI() { _members.add("_tableViewHolder", &_tableViewHolder); }

EquipListUI* EquipListUI::make() {
  return dynamic_cast<EquipListUI*>(loadCCB(kLayout, "EquipListUI", EquipListUILoader::loader()));
}

EquipListUI* EquipListUI::make(std::list<Equip> pieces, EquipListCellSelectedHandler* handler, int heroUid,
                               int position) {
  EquipListUI* dialog = make();
  if (!dialog) return nullptr;
  dialog->_pieces.assign(pieces.begin(), pieces.end());
  dialog->_handler = handler;
  dialog->_heroUid = heroUid;
  dialog->_position = position;
  // The table came into being while _pieces was still empty, so it has to ask for its cells again.
  if (dialog->_table) dialog->_table->reloadData();
  return dialog;
}

void EquipListUI::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  // The table takes the holder's size and position and becomes its sibling, because that position
  // is measured in the parent's space.
  if (_tableViewHolder && _tableViewHolder->parent()) {
    _table = engine::CellList::create(this, _tableViewHolder->contentSize());
    _table->setDirection(engine::ScrollDirection::Vertical);
    _table->setPosition(_tableViewHolder->position());
    _table->setFillOrder(engine::FillOrder::TopDown);
    _tableViewHolder->parent()->addChild(_table.get());
  }
  ConfirmDialog::onLayoutLoaded(node, builder);
}

void EquipListUI::onEnter() {
  ConfirmDialog::onEnter();
  // The observer captures a bare `this`; onExit removes it before the dialog leaves the stage.
  engine::Notifier::shared().observe(this, EquipModel::kEquipPutOnTookOff,
                                     [this](engine::RefCounted*) { putOnTookOff(); });
  if (_table) _table->reloadData();
}

void EquipListUI::onExit() {
  engine::Notifier::shared().removeAll(this);
  ConfirmDialog::onExit();
}

void EquipListUI::equipCellSelectedFromList(Equip piece) {
  // The handler or the removal may drop the last other reference, and members are still read after
  // the handler returns.
  engine::Retained<EquipListUI> keep(this);
  if (_handler) _handler->equipCellSelectedFromList(piece);
  if (_closeOnChoice) removeFromParent(true);
}

void EquipListUI::backClicked(engine::Node*) {
  engine::Retained<EquipListUI> keep(this);
  removeFromParent(true);
}

void EquipListUI::putOnTookOff() {
  engine::Retained<EquipListUI> keep(this);
  onComplete();
  removeFromParent(true);
}

int EquipListUI::cellCount(engine::CellList*) { return static_cast<int>(_pieces.size()); }

engine::Size EquipListUI::cellSize(engine::CellList*) { return rowSize(); }

engine::ListCell* EquipListUI::cellAt(engine::CellList* list, int index) {
  // A dequeued cell may already carry a row, found by its tag and refilled. A row is made just for
  // cells without one, and if that fails the cell stays blank.
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= _pieces.size()) return cell;
  auto* row = dynamic_cast<EquipListCell*>(cell->childByTag(kCellTag));
  if (!row) {
    row = EquipListCell::make();
    if (!row) return cell;
    cell->addChild(row, 0, kCellTag);
  }
  row->setDelegate(this);
  row->updateUI(_pieces[static_cast<std::size_t>(index)], _heroUid, _position);
  setDirty();
  return cell;
}

engine::ActionBinder::TapHandler EquipListUI::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "backClicked")
    return [this](engine::Node* sender) { backClicked(sender); };
  return ConfirmDialog::bindTap(target, name);
}

engine::ActionBinder::ButtonHandler EquipListUI::bindButton(engine::RefCounted* target, const std::string& name) {
  // The layout may attach this action to either button type, so the tap handler is wrapped instead
  // of written twice.
  if (target == static_cast<engine::RefCounted*>(this) && name == "backClicked")
    return HeroRowList::buttonOf(bindTap(target, name));
  return ConfirmDialog::bindButton(target, name);
}

bool EquipListUI::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The dialog's own names are tried first; anything else falls through to the base class.
  if (target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
