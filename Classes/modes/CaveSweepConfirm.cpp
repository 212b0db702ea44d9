/*
 * Runs the confirmation dialog for sweeping a cave map: the player picks one of two routes, and
 * confirming sends the request. The selected states of the two buttons are the record of the
 * choice; the click handlers keep them exclusive and updateUI redraws the labels and masks from
 * them. The models are made in init, and the notice observers last from onEnter to onExit. A
 * finished sweep arrives in onSwept, which hands the result to the parent node and closes the
 * dialog.
 */
#include "modes/CaveSweepConfirm.h"

#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "modes/ModeHint.h"
#include "modes/RefillEnergyConfirmDialog.h"
#include "modes/SweepModel.h"
#include "modes/SweepSteps.h"
#include "net/UserModel.h"
#include "runtime/CallbackHelper.h"
#include "runtime/GameManager.h"
#include "runtime/GameNames.h"
#include "runtime/LoadCCB.h"
#include "shop/DialogClosing.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

void showOn(engine::Node* host, DialogLayer* dialog) {
  // Without a host or a dialog nothing is shown. The dialog is added to its host before show is
  // called.
  if (!host || !dialog) return;
  host->addChild(dialog);
  dialog->show();
}

}  // namespace

CaveSweepConfirm* CaveSweepConfirm::make(int mapId) {
  auto* dialog =
      dynamic_cast<CaveSweepConfirm*>(loadCCB(kLayout, "CaveSweepConfirm", CaveSweepConfirmBuilderLoader::loader()));
  if (!dialog) return nullptr;
  // Set before updateUI, which looks up the energy cost by this id.
  dialog->_mapId = mapId;
  dialog->updateUI();
  return dialog;
}

CaveSweepConfirm* CaveSweepConfirm::create() { return engine::makeAutoreleased<CaveSweepConfirm>(); }

CaveSweepConfirm::CaveSweepConfirm() {
  _members.add("_energy", &_energy);
  _members.add("_labelPleasePick", &_labelPleasePick);
  _members.add("_labelGoldPath", &_labelGoldPath);
  _members.add("_labelGhostPath", &_labelGhostPath);
  _members.add("_consumeLabel", &_consumeLabel);
  _members.add("_consumeEnergy", &_consumeEnergy);
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_ghostButton", &_ghostButton);
  _members.add("_goldButton", &_goldButton);
  _members.add("_goldMask", &_goldMask);
  _members.add("_ghostMask", &_ghostMask);
}

bool CaveSweepConfirm::init() {
  if (!DialogLayer::init()) return false;
  _sweepModel = SweepModel::make();
  _userModel = UserModel::make();
  return true;
}

void CaveSweepConfirm::onEnter() {
  DialogLayer::onEnter();
  sweep_steps::observeSweepNotices(
      this, [this] { onSwept(); }, [this] { updateUI(); });
}

void CaveSweepConfirm::onExit() {
  // The notice callbacks capture this, so they are dropped when the dialog leaves the stage.
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

bool CaveSweepConfirm::hasPickedGold() const { return _goldButton && _goldButton->isSelected(); }

bool CaveSweepConfirm::hasPickedGhost() const { return _ghostButton && _ghostButton->isSelected(); }

void CaveSweepConfirm::updateUI() {
  if (_energy) setLabelText(_energy, std::to_string(User::Self()->energy));
  if (_consumeEnergy) setLabelText(_consumeEnergy, std::to_string(SweepModel::getEnergyCostForMap(_mapId)));
  const bool gold = hasPickedGold();
  const bool ghost = hasPickedGhost();
  showNode(_labelPleasePick, !gold && !ghost);
  showNode(_labelGhostPath, ghost);
  showNode(_labelGoldPath, gold);
  // With nothing picked both masks show; once a route is picked, just its own mask stays.
  showNode(_goldMask, (!gold && !ghost) || gold);
  showNode(_ghostMask, (!gold && !ghost) || ghost);
}

void CaveSweepConfirm::goldClicked(engine::Node*) {
  // One button is selected and the other unselected before updateUI, which reads both states.
  if (_goldButton) _goldButton->selected();
  if (_ghostButton) _ghostButton->unselected();
  updateUI();
}

void CaveSweepConfirm::ghostClicked(engine::Node*) {
  if (_ghostButton) _ghostButton->selected();
  if (_goldButton) _goldButton->unselected();
  updateUI();
}

// Checks run from cheapest to last resort: a route must be picked, then the energy must suffice,
// and just then is the request sent. Both refusals leave the dialog open.
void CaveSweepConfirm::confirmClicked(engine::Node*) {
  if (!hasPicked()) {
    showModeHint(this, localizedString("error32"));
    return;
  }
  // Energy equal to the cost is enough: 10 held against a cost of 10 goes ahead.
  if (User::Self()->energy < SweepModel::getEnergyCostForMap(_mapId)) {
    showOutOfEnergy();
    return;
  }
  manager()->showActivityIndicator();
  // A route is known to be picked here, so not gold means ghost.
  _sweepModel->sweepCaveMap(_mapId, hasPickedGold() ? SweepModel::Gold : SweepModel::Ghost);
}

void CaveSweepConfirm::showOutOfEnergy() { sweep_steps::showOutOfEnergy(parent(), _userModel); }

void CaveSweepConfirm::onSwept() {
  manager()->hideActivityIndicator();
  // Shown on the parent, since this dialog is removed right after; parent() has to be read before
  // that removal.
  sweep_steps::showSweepResult(parent(), _sweepModel, false);
  completeAndRemove(this);
}

void CaveSweepConfirm::backClicked(engine::Node*) { completeAndRemove(this); }

void CaveSweepConfirm::refillClicked(engine::Node*) {
  showOn(parent(), RefillEnergyConfirmDialog::make(_userModel, "pve"));
}

engine::ActionBinder::TapHandler CaveSweepConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names meant for another target, and names not listed here, get an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "refillClicked") return [this](engine::Node* sender) { refillClicked(sender); };
  if (name == "goldClicked") return [this](engine::Node* sender) { goldClicked(sender); };
  if (name == "ghostClicked") return [this](engine::Node* sender) { ghostClicked(sender); };
  return {};
}

bool CaveSweepConfirm::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
