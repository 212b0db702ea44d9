/*
 * Builds a dialog that lists candidate heroes and reacts to the outcome of an equipment swap. The
 * factory taking a hero creates the swap model, stores the hero's uid, builds the candidate list
 * and then attaches the table, which reads its rows back through the cell methods. Each row gets
 * the shared model. The outcome arrives as a notification, observed only between onEnter and
 * onExit, and either closes the dialog or shows a message.
 */
#include "heroes/equipment/SwapEquipTable.h"

#include <algorithm>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "heroes/HeroRowList.h"
#include "heroes/equipment/SwapEquipTableCell.h"
#include "heroes/equipment/SwapModel.h"
#include "runtime/GameManager.h"

namespace {

// Rarity outranks level: a rarity 5 hero at level 10 comes before a rarity 4 hero at level 80. The
// final comparison by uid keeps two copies of the same prototype in a fixed order.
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

// The uid must be set before updateCardList, which filters by it, and the candidates must exist
// before the table asks for its rows.
SwapEquipTable* SwapEquipTable::make(const Card& hero) {
  SwapEquipTable* dialog = make();
  if (!dialog) return nullptr;
  dialog->_model = SwapModel::make(hero.id);
  dialog->_heroUid = hero.id;
  dialog->updateCardList();
  dialog->_table = HeroRowList::attach(dialog->_tableViewHolder, dialog);
  return dialog;
}

// Only the heroes outside the formation are sorted; those in it keep the order User returns. With
// formation uids 3, 8, sorted others 5, 2 and current hero 8, the result is 3, 5, 2.
void SwapEquipTable::updateCardList() {
  std::vector<Card> others = User::Self()->getCardsUnSite();
  std::stable_sort(others.begin(), others.end(), comesBefore);
  _candidates = User::Self()->getCardsInSite();
  _candidates.insert(_candidates.end(), others.begin(), others.end());
  _candidates.erase(
      std::remove_if(_candidates.begin(), _candidates.end(), [this](const Card& c) { return c.id == _heroUid; }),
      _candidates.end());
}

void SwapEquipTable::backClicked(engine::Node*) {
  // Removal from the parent may drop the last other reference, so this one keeps the object alive
  // until the method returns.
  engine::Retained<SwapEquipTable> keep(this);
  onComplete();
  removeFromParent(true);
}

void SwapEquipTable::swapped() {
  GameManager::sharedGameManager()->hideActivityIndicator();
  backClicked(nullptr);
}

void SwapEquipTable::swapFailed(const std::string& text) {
  GameManager::sharedGameManager()->hideActivityIndicator();
  GameManager::sharedGameManager()->showMessageBox(text);
}

void SwapEquipTable::onEnter() {
  DialogLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kSwapEquip, [this](engine::RefCounted*) { swapped(); });
  notifier.observe(this, notification::kSwapEquipFailed, [this](engine::RefCounted* payload) {
    // A missing payload or one of another type gives an empty text, and the failure is still
    // handled, so the activity indicator is hidden either way.
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    swapFailed(text ? text->value() : std::string());
  });
}

void SwapEquipTable::onExit() {
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

int SwapEquipTable::cellCount(engine::CellList*) { return static_cast<int>(_candidates.size()); }

engine::Size SwapEquipTable::cellSize(engine::CellList*) { return HeroRowList::rowSize<SwapEquipTableCell>(); }

engine::ListCell* SwapEquipTable::cellAt(engine::CellList* list, int index) {
  return HeroRowList::cellFor<SwapEquipTableCell>(list, _candidates, index, _model, this);
}

bool SwapEquipTable::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler SwapEquipTable::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler means that the target or the name is not this dialog's.
  if (target != static_cast<engine::RefCounted*>(this) || name != "backClicked") return {};
  return [this](engine::Node* sender) { backClicked(sender); };
}

engine::ActionBinder::ButtonHandler SwapEquipTable::bindButton(engine::RefCounted* target, const std::string& name) {
  return HeroRowList::buttonOf(bindTap(target, name));
}
