/*
 * Shows the box and passes the player's choice on through callbacks. make stores the three
 * callbacks and removes the hint of the other energy kind. Buy, use and back each end in close
 * with their own callback, while pay only pushes a screen and leaves the callbacks waiting.
 */
#include "modes/maps/RunOutOfEnergy.h"

#include <stdexcept>

#include "base/LoadCCB.h"
#include "runtime/DialogClosing.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

RunOutOfEnergy::RunOutOfEnergy() {
  _members.add("_pveHint", &_pveHint);
  _members.add("_pvpHint", &_pvpHint);
}

RunOutOfEnergy* RunOutOfEnergy::create() { return engine::makeAutoreleased<RunOutOfEnergy>(); }

RunOutOfEnergy* RunOutOfEnergy::make(std::string kind, CallbackHelper* buy, CallbackHelper* use, CallbackHelper* back) {
  // Checked before anything is loaded; past this point a kind that is not "pve" must be "pvp".
  if (kind != "pve" && kind != "pvp") throw std::logic_error("unknown energy type: " + kind);
  auto* dialog = dynamic_cast<RunOutOfEnergy*>(loadCCB(kLayout, "RunOutOfEnergy", RunOutOfEnergyLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_buy = buy;
  dialog->_use = use;
  dialog->_back = back;
  // This is the hint to drop: for "pve" the pvp one goes and the pve one stays.
  engine::Node* other = kind == "pve" ? static_cast<engine::Node*>(dialog->_pvpHint) : dialog->_pveHint;
  if (requireNode<engine::TextLabel>(other)) other->removeFromParent(true);
  return dialog;
}

void RunOutOfEnergy::buyClicked(engine::Node*) { close(_buy); }

void RunOutOfEnergy::useClicked(engine::Node*) { close(_use); }

void RunOutOfEnergy::backClicked(engine::Node*) { close(_back); }

void RunOutOfEnergy::payClicked(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kScenePay, kTransitionFadeBack);
}

// Scheduling has to come first: callback refers to a field of this box, and completeAndRemove may
// destroy the box together with it.
void RunOutOfEnergy::close(engine::Retained<CallbackHelper>& callback) {
  scheduleOnceAndRelease(callback);
  completeAndRemove(this);
}

engine::ActionBinder::TapHandler RunOutOfEnergy::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "buyClicked") return [this](engine::Node* sender) { buyClicked(sender); };
  if (name == "useClicked") return [this](engine::Node* sender) { useClicked(sender); };
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "payClicked") return [this](engine::Node* sender) { payClicked(sender); };
  return {};
}

bool RunOutOfEnergy::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
