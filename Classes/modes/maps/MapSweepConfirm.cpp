/*
 * Carries the part of a sweep dialog that does not depend on the kind of map. A derived class sets
 * _mapId and starts the sweep in confirmClicked, after hasEnergyForSweep agrees; the result
 * arrives as a notice, observed from onEnter to onExit, and onSwept opens the result and closes
 * the dialog. The models made in init are shared with the dialogs opened from here.
 */
#include "modes/maps/MapSweepConfirm.h"

#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/SweepModel.h"
#include "modes/maps/SweepSteps.h"
#include "runtime/DialogClosing.h"
#include "runtime/GameManager.h"
#include "runtime/UserModel.h"

MapSweepConfirm::MapSweepConfirm(bool campaign) : _campaign(campaign) {
  _members.add("_energy", &_energy);
  _members.add("_consumeLabel", &_consumeLabel);
  _members.add("_consumeEnergy", &_consumeEnergy);
  _members.add("_confirmButton", &_confirmButton);
}

bool MapSweepConfirm::init() {
  if (!DialogLayer::init()) return false;
  _sweepModel = SweepModel::make();
  _userModel = UserModel::make();
  return true;
}

void MapSweepConfirm::onEnter() {
  DialogLayer::onEnter();
  // updateUI is virtual, so a notice also redraws what the derived class adds. Both callbacks
  // capture this and must be gone once the dialog leaves the scene, which onExit sees to.
  sweep_steps::observeSweepNotices(
      this, [this] { onSwept(); }, [this] { updateUI(); });
}

void MapSweepConfirm::onExit() {
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

void MapSweepConfirm::updateUI() {
  if (_energy) setLabelText(_energy, std::to_string(User::Self()->energy));
  if (_consumeEnergy) setLabelText(_consumeEnergy, std::to_string(SweepModel::getEnergyCostForMap(_mapId)));
}

// Energy equal to the cost is enough: 6 held against a cost of 6 passes, 5 does not.
bool MapSweepConfirm::hasEnergyForSweep() {
  if (User::Self()->energy >= SweepModel::getEnergyCostForMap(_mapId)) return true;
  sweep_steps::showOutOfEnergy(parent(), _userModel);
  return false;
}

void MapSweepConfirm::onSwept() {
  GameManager::sharedGameManager()->hideActivityIndicator();
  // The result goes to the parent, which must be read before completeAndRemove detaches this
  // dialog; _sweepModel is handed on so the result can be shown from it.
  sweep_steps::showSweepResult(parent(), _sweepModel, _campaign);
  completeAndRemove(this);
}

void MapSweepConfirm::backClicked(engine::Node*) { completeAndRemove(this); }

void MapSweepConfirm::refillClicked(engine::Node*) {
  // The refill dialog sits beside this one on the parent; without a parent none is made.
  engine::Node* host = parent();
  RefillEnergyConfirmDialog* refill = host ? RefillEnergyConfirmDialog::make(_userModel, "pve") : nullptr;
  if (!refill) return;
  host->addChild(refill);
  refill->show();
}

engine::ActionBinder::TapHandler MapSweepConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "refillClicked") return [this](engine::Node* sender) { refillClicked(sender); };
  return {};
}

bool MapSweepConfirm::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
