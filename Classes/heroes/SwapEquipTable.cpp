/*
 * Runs the dialog that lists the heroes whose equipment can be swapped with one chosen hero.
 * make(hero) creates the model, collects the candidates and then loads a table that uses the
 * dialog as its cell source. Each row gets the shared model and one candidate. The outcome comes
 * back as a notification: success closes the dialog, while failure shows a text and leaves it
 * open. Notifications are observed only between onEnter and onExit.
 */
#include "heroes/SwapEquipTable.h"

#include <algorithm>

#include "data/User.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "heroes/SwapEquipTableCell.h"
#include "heroes/SwapModel.h"
#include "runtime/GameManager.h"
#include "runtime/GameNames.h"
#include "runtime/LoadCCB.h"

namespace {

constexpr int kCellTag = 1;

// Measured once on a freshly made row.
engine::Size rowSize() {
  // The measuring row is built at the first call only, with no model and a default card; the
  // resulting size, zero if no row could be made, is reused afterwards.
  static const engine::Size size = [] {
    engine::Retained<SwapEquipTableCell> row(SwapEquipTableCell::make(nullptr, Card()));
    return row ? row->contentSize() : engine::Size{};
  }();
  return size;
}

// Orders by higher rarity, then higher level, then lower cardId, then lower id. With equal rarity,
// level 10 comes before level 8; with equal level too, cardId 5 comes before cardId 9.
bool comesBefore(const Card& a, const Card& b) {
  if (a.rarity != b.rarity) return a.rarity > b.rarity;
  if (a.level != b.level) return a.level > b.level;
  if (a.cardId != b.cardId) return a.cardId < b.cardId;
  return a.id < b.id;
}

}  // namespace

SwapEquipTable* SwapEquipTable::create() { return engine::makeAutoreleased<SwapEquipTable>(); }

SwapEquipTable::SwapEquipTable() { _members.add("_tableViewHolder", &_tableViewHolder); }

SwapEquipTable* SwapEquipTable::make() {
  return dynamic_cast<SwapEquipTable*>(loadCCB(kLayout, "SwapEquipTable", SwapEquipTableLoader::loader()));
}

SwapEquipTable* SwapEquipTable::make(const Card& hero) {
  SwapEquipTable* dialog = make();
  if (!dialog) return nullptr;
  // Model, hero id and candidates are set before the table exists, because reloadData may ask this
  // dialog for its count and rows, and the candidate filter compares against _heroUid.
  dialog->_model = SwapModel::make(hero.id);
  dialog->_heroUid = hero.id;
  dialog->updateCardList();
  // Without the holder the dialog is still returned, just with no list in it.
  if (dialog->_tableViewHolder) {
    dialog->_table = engine::CellList::create(dialog, dialog->_tableViewHolder->contentSize());
    dialog->_table->setDirection(engine::ScrollDirection::Vertical);
    dialog->_table->setFillOrder(engine::FillOrder::TopDown);
    dialog->_tableViewHolder->addChild(dialog->_table.get());
    dialog->_table->reloadData();
  }
  return dialog;
}

// Heroes from getCardsInSite come first in the order they are given; only those from
// getCardsUnSite are sorted, then appended.
void SwapEquipTable::updateCardList() {
  std::vector<Card> others = User::Self()->getCardsUnSite();
  std::stable_sort(others.begin(), others.end(), comesBefore);
  _candidates = User::Self()->getCardsInSite();
  _candidates.insert(_candidates.end(), others.begin(), others.end());
  // The chosen hero is removed from the joined list, so it cannot be offered a swap with itself.
  _candidates.erase(
      std::remove_if(_candidates.begin(), _candidates.end(), [this](const Card& c) { return c.id == _heroUid; }),
      _candidates.end());
}

void SwapEquipTable::backClicked(engine::Node*) {
  // Leaving the parent may release the last reference, so the dialog is held until both calls have
  // returned.
  engine::Retained<SwapEquipTable> keep(this);
  onComplete();
  removeFromParent(true);
}

void SwapEquipTable::swapped() {
  GameManager::sharedGameManager()->hideActivityIndicator();
  // Success takes the same way out as the back button, so onComplete runs here too.
  backClicked(nullptr);
}

void SwapEquipTable::swapFailed(const std::string& text) {
  GameManager::sharedGameManager()->hideActivityIndicator();
  GameManager::sharedGameManager()->showMessageBox(text);
}

void SwapEquipTable::onEnter() {
  DialogLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // The handlers capture this without retaining it, so they rely on onExit to unregister them.
  notifier.observe(this, notification::kSwapEquip, [this](engine::RefCounted*) { swapped(); });
  notifier.observe(this, notification::kSwapEquipFailed, [this](engine::RefCounted* payload) {
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    // A missing payload, or one that is not a boxed string, becomes an empty text.
    swapFailed(text ? text->value() : std::string());
  });
}

void SwapEquipTable::onExit() {
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

int SwapEquipTable::cellCount(engine::CellList*) { return static_cast<int>(_candidates.size()); }

engine::Size SwapEquipTable::cellSize(engine::CellList*) { return rowSize(); }

engine::ListCell* SwapEquipTable::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // An index outside the candidates gets the cell as it is, without touching its row.
  if (index < 0 || static_cast<std::size_t>(index) >= _candidates.size()) return cell;
  const Card& hero = _candidates[static_cast<std::size_t>(index)];
  // A reused cell still carries its earlier row under this tag, so a layout is loaded only for
  // cells that have none.
  auto* row = dynamic_cast<SwapEquipTableCell*>(cell->childByTag(kCellTag));
  if (!row) {
    row = SwapEquipTableCell::make(_model, hero);
    if (!row) return cell;
    cell->addChild(row, 0, kCellTag);
  }
  // Done for reused rows as well, which would otherwise keep showing the previous hero and
  // swapping with it.
  row->setData(_model, hero);
  row->updateUI();
  setDirty();
  return cell;
}

bool SwapEquipTable::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler SwapEquipTable::bindTap(engine::RefCounted* target, const std::string& name) {
  // Only the back action of this dialog's own layout is answered; an empty handler means the name
  // is not handled here.
  if (target != static_cast<engine::RefCounted*>(this) || name != "backClicked") return {};
  return [this](engine::Node* sender) { backClicked(sender); };
}

engine::ActionBinder::ButtonHandler SwapEquipTable::bindButton(engine::RefCounted* target, const std::string& name) {
  // Goes through bindTap so that taps and buttons accept the same names.
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}
