/*
 * Runs the dialog that lists the user's heroes so that one can be chosen to wear a piece. The
 * factory loads the layout, which binds the list holder, then collects the heroes, builds the list
 * inside the holder and starts listening for the equipment change. Each row acts on the model
 * itself; the dialog learns of the change by notification and closes in the same way as on a tap
 * on back.
 */
#include "heroes/EquipChangeUser.h"

#include "data/User.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "heroes/EquipChangeUserItem.h"
#include "heroes/EquipModel.h"
#include "runtime/LoadCCB.h"

namespace {

// Finds the hero row again inside a reused cell.
constexpr int kItemTag = 1;

// Measured once on a freshly made row.
engine::Size rowSize() {
  // The sample row has no model and a blank card, since only its size is wanted; the static saves
  // loading the layout on every size query.
  static const engine::Size size = [] {
    engine::Retained<EquipChangeUserItem> row(EquipChangeUserItem::make(nullptr, Card()));
    return row ? row->contentSize() : engine::Size{};
  }();
  return size;
}

}  // namespace

EquipChangeUser* EquipChangeUser::create() { return engine::makeAutoreleased<EquipChangeUser>(); }

// Must match the variable name in the layout, under which bindMember receives the node.
EquipChangeUser::EquipChangeUser() { _members.add("_tableViewHolder", &_tableViewHolder); }

// The observer captures a bare pointer to this dialog, so it must be gone before the object is.
EquipChangeUser::~EquipChangeUser() { engine::Notifier::shared().removeAll(this); }

EquipChangeUser* EquipChangeUser::make() {
  return dynamic_cast<EquipChangeUser*>(loadCCB(kLayout, "EquipChangeUser", EquipChangeUserLoader::loader()));
}

EquipChangeUser* EquipChangeUser::make(std::shared_ptr<EquipModel> model) {
  EquipChangeUser* dialog = make();
  if (!dialog) return nullptr;
  dialog->_model = std::move(model);
  // Has to come before reloadData, as the list asks cellCount, which reads _heroes.
  dialog->updateCardList();
  // A layout without the holder still gives a dialog, only without a list.
  if (dialog->_tableViewHolder) {
    dialog->_table = engine::CellList::create(dialog, dialog->_tableViewHolder->contentSize());
    dialog->_table->setDirection(engine::ScrollDirection::Vertical);
    dialog->_table->setFillOrder(engine::FillOrder::TopDown);
    dialog->_tableViewHolder->addChild(dialog->_table.get());
    dialog->_table->reloadData();
  }
  engine::Notifier::shared().observe(dialog, EquipModel::kEquipPutOnTookOff,
                                     [dialog](engine::RefCounted*) { dialog->putOnTookOff(); });
  return dialog;
}

void EquipChangeUser::updateCardList() {
  // Heroes in a site come first: with 3 of them and 10 others, rows 0 to 2 are the placed ones and
  // rows 3 to 12 the rest.
  _heroes = User::Self()->getCardsInSite();
  for (const Card& card : User::Self()->getCardsUnSite()) _heroes.push_back(card);
}

void EquipChangeUser::backClicked(engine::Node*) {
  // The completion callback or the removal may drop the last other reference; this one keeps the
  // object alive until the method ends.
  engine::Retained<EquipChangeUser> keep(this);
  onComplete();
  removeFromParent(true);
}

void EquipChangeUser::putOnTookOff() { backClicked(nullptr); }

int EquipChangeUser::cellCount(engine::CellList*) { return static_cast<int>(_heroes.size()); }

engine::Size EquipChangeUser::cellSize(engine::CellList*) { return rowSize(); }

engine::ListCell* EquipChangeUser::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= _heroes.size()) return cell;
  const Card& hero = _heroes[static_cast<std::size_t>(index)];
  // A reused cell already carries a row, which is refilled below instead of loading the layout
  // again.
  auto* item = dynamic_cast<EquipChangeUserItem*>(cell->childByTag(kItemTag));
  if (!item) {
    item = EquipChangeUserItem::make(_model, hero);
    if (!item) return cell;
    cell->addChild(item, 0, kItemTag);
  }
  // Needed for reused rows, which still show the hero of their former index.
  item->setData(_model, hero);
  item->updateUI();
  setDirty();
  return cell;
}

bool EquipChangeUser::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler EquipChangeUser::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler means that the name or the target does not belong to this dialog.
  if (target != static_cast<engine::RefCounted*>(this) || name != "backClicked") return {};
  return [this](engine::Node* sender) { backClicked(sender); };
}

// Wraps the tap handler and drops the event number, so bindTap alone decides which names are
// known.
engine::ActionBinder::ButtonHandler EquipChangeUser::bindButton(engine::RefCounted* target, const std::string& name) {
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}
