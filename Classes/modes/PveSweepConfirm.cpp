/*
 * Runs the sweep dialog from layout loading to result. make() loads the layout, whose names are
 * tied to members and handlers through bindMember and bindTap, and stores the map id. Entering the
 * scene subscribes to the sweep notices and fills the labels. Confirm then starts the sweep
 * through _sweepModel, and the notice brings control back to onSwept, which shows the result and
 * closes the dialog.
 */
#include "modes/PveSweepConfirm.h"

#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "modes/MapDropIcon.h"
#include "modes/RefillEnergyConfirmDialog.h"
#include "modes/SweepModel.h"
#include "modes/SweepSteps.h"
#include "net/UserModel.h"
#include "runtime/GameManager.h"
#include "runtime/GameNames.h"
#include "runtime/LoadCCB.h"
#include "shop/DialogClosing.h"

namespace {

constexpr int kDropSlots = 4;

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

PveSweepConfirm* PveSweepConfirm::create() { return engine::makeAutoreleased<PveSweepConfirm>(); }

// These names must match the ones in the layout; a pointer whose name is not bound stays null,
// which is why updateUI tests each one.
PveSweepConfirm::PveSweepConfirm() {
  _members.add("_energy", &_energy);
  _members.add("_consumeLabel", &_consumeLabel);
  _members.add("_consumeEnergy", &_consumeEnergy);
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_iconHolder", &_iconHolder);
}

bool PveSweepConfirm::init() {
  if (!DialogLayer::init()) return false;
  _sweepModel = SweepModel::make();
  _userModel = UserModel::make();
  return true;
}

PveSweepConfirm* PveSweepConfirm::make(int map) {
  // The cast gives null both when loading fails and when the root node is of another class.
  auto* dialog = dynamic_cast<PveSweepConfirm*>(loadCCB(kLayout, "PveSweepConfirm", PveSweepConfirmLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_mapId = map;
  return dialog;
}

void PveSweepConfirm::onEnter() {
  DialogLayer::onEnter();
  // The callbacks capture this, so onExit has to remove them before the dialog can go away.
  sweep_steps::observeSweepNotices(
      this, [this] { onSwept(); }, [this] { updateUI(); });
  updateUI();
}

void PveSweepConfirm::onExit() {
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

void PveSweepConfirm::updateUI() {
  if (_energy) setLabelText(_energy, std::to_string(User::Self()->energy));
  if (_consumeEnergy) setLabelText(_consumeEnergy, std::to_string(SweepModel::getEnergyCostForMap(_mapId)));
  if (!_iconHolder) return;
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  // Slots are tagged from 1 while dropIcons counts from 0. A map with two drops fills slots 1 and
  // 2 and hides 3 and 4; an unknown map hides them all.
  for (int i = 1; i <= kDropSlots; ++i) {
    engine::Node* slot = _iconHolder->childByTag(i);
    if (!slot) continue;
    const bool has = row && static_cast<std::size_t>(i) <= row->dropIcons.size();
    slot->setVisible(has);
    if (has) fillMapDropIcon(slot, row->dropIcons[static_cast<std::size_t>(i - 1)]);
  }
}

void PveSweepConfirm::confirmClicked(engine::Node*) {
  // Energy equal to the cost is enough: 10 held against a cost of 10 goes on to sweep.
  if (User::Self()->energy < SweepModel::getEnergyCostForMap(_mapId)) {
    sweep_steps::showOutOfEnergy(parent(), _userModel);
    return;
  }
  // Stays up until onSwept hides it.
  manager()->showActivityIndicator();
  _sweepModel->sweepPveMap(_mapId);
}

void PveSweepConfirm::refillClicked(engine::Node*) {
  // The refill dialog is added to this dialog's parent, as a sibling; without a parent nothing
  // opens.
  engine::Node* host = parent();
  RefillEnergyConfirmDialog* refill = host ? RefillEnergyConfirmDialog::make(_userModel, "pve") : nullptr;
  if (!refill) return;
  host->addChild(refill);
  refill->show();
}

void PveSweepConfirm::onSwept() {
  manager()->hideActivityIndicator();
  // Needs parent(), so it has to come before the dialog is removed.
  sweep_steps::showSweepResult(parent(), _sweepModel, true);
  completeAndRemove(this);
}

void PveSweepConfirm::backClicked(engine::Node*) { completeAndRemove(this); }

// An empty handler means that the name or the target does not belong to this dialog.
engine::ActionBinder::TapHandler PveSweepConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "refillClicked") return [this](engine::Node* sender) { refillClicked(sender); };
  return {};
}

bool PveSweepConfirm::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
