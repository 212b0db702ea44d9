/*
 * Offers one energy refill for coins and waits for its outcome. make subscribes to the refill
 * notices and fills the dialog for its kind, "pve" or "pvp"; confirmClicked sends the request
 * through the user model and sets _waiting. That flag ties the notices to this dialog: onRefilled
 * and onFailed ignore whatever arrives while it is false, and otherwise both end in close, which
 * restores the buttons and completes the dialog.
 */
#include "modes/maps/RefillEnergyConfirmDialog.h"

#include <stdexcept>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Notifier.h"
#include "runtime/DialogClosing.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"
#include "runtime/UserModel.h"

namespace {

void hideNode(engine::Node* node) {
  if (requireNode<engine::Node>(node)) node->setVisible(false);
}

}  // namespace

RefillEnergyConfirmDialog::RefillEnergyConfirmDialog() {
  _members.add("_hintOver", &_hintOver);
  _members.add("_hintConfirm", &_hintConfirm);
  _members.add("_energyNum", &_energyNum);
  _members.add("_gemNum", &_gemNum);
  _members.add("_numLeft", &_numLeft);
  _members.add("_pveEnergyLabel", &_pveEnergyLabel);
  _members.add("_pvpEnergyLabel", &_pvpEnergyLabel);
  _members.add("_myCoinLabel", &_myCoinLabel);
  _members.add("_confirmMenuItem", &_confirmMenuItem);
  _members.add("_rechargeMenuItem", &_rechargeMenuItem);
  _members.add("_pveBG", &_pveBG);
  _members.add("_pvpBG", &_pvpBG);
}

// The observers are added in make, not in onEnter, and capture a bare pointer. Removing them here
// also covers a dialog that is dropped without being shown or is left by the back button.
RefillEnergyConfirmDialog::~RefillEnergyConfirmDialog() { engine::Notifier::shared().removeAll(this); }

RefillEnergyConfirmDialog* RefillEnergyConfirmDialog::create() {
  return engine::makeAutoreleased<RefillEnergyConfirmDialog>();
}

RefillEnergyConfirmDialog* RefillEnergyConfirmDialog::make(std::shared_ptr<UserModel> model, std::string kind) {
  // An unknown kind is a caller's mistake and throws before anything is loaded. Later code can
  // then treat whatever is not "pve" as "pvp".
  if (kind != "pve" && kind != "pvp") throw std::logic_error("unknown energy type to refill: " + kind);
  auto* dialog = dynamic_cast<RefillEnergyConfirmDialog*>(
      loadCCB(kLayout, "RefillEnergyConfirmDialog", RefillEnergyConfirmDialogLoader::loader()));
  if (!dialog) return nullptr;
  engine::Notifier& notifier = engine::Notifier::shared();
  // Both kinds are observed whatever this dialog refills, so the handlers cannot tell from the
  // notice which kind it was; they rely on _waiting alone.
  for (const char* name : {notification::kPveEnergyRefilled, notification::kPvpEnergyRefilled})
    notifier.observe(dialog, name, [dialog](engine::RefCounted*) { dialog->onRefilled(); });
  for (const char* name : {notification::kPveEnergyRefillFailed, notification::kPvpEnergyRefillFailed})
    notifier.observe(dialog, name, [dialog](engine::RefCounted*) { dialog->onFailed(); });
  // Model and kind must be in place before fill, which picks the labels, prices and refills left
  // by them.
  dialog->_model = std::move(model);
  dialog->_kind = std::move(kind);
  dialog->fill();
  return dialog;
}

void RefillEnergyConfirmDialog::fill() {
  const bool pve = _kind == "pve";
  // The layout holds the parts of both kinds, so those of the other kind are hidden.
  hideNode(pve ? _pvpBG : _pveBG);
  hideNode(pve ? static_cast<engine::Node*>(_pvpEnergyLabel) : _pveEnergyLabel);
  const WorldParPrototype& par = WorldParPrototype::shared();
  // A missing model counts as no refills left, so the dialog shows the "over" hint with confirm
  // disabled.
  const int left = _model ? (pve ? _model->pveRefillLeft() : _model->pvpRefillLeft()) : 0;
  if (left > 0) {
    hideNode(_hintOver);
    setLabelText(_energyNum, std::to_string(pve ? par.buyenergyregen : par.buypkpointregen));
    setLabelText(_gemNum, std::to_string(pve ? par.buyenergyprice : par.buypkpointprice));
    setLabelText(_numLeft, std::to_string(left));
    setLabelText(_myCoinLabel, std::to_string(User::Self()->coin));
  } else {
    hideNode(_hintConfirm);
    if (requireNode<engine::TapItem>(_confirmMenuItem)) _confirmMenuItem->setEnabled(false);
  }
}

void RefillEnergyConfirmDialog::onEnter() {
  DialogLayer::onEnter();
  // The coins are written again on entry because fill ran once, in make, and the balance may have
  // changed since, for example in the pay screen.
  if (_myCoinLabel) _myCoinLabel->setText(std::to_string(User::Self()->coin));
}

void RefillEnergyConfirmDialog::setMenuEnabled(bool enabled) {
  if (_confirmMenuItem) _confirmMenuItem->setEnabled(enabled);
  if (_rechargeMenuItem) _rechargeMenuItem->setEnabled(enabled);
}

void RefillEnergyConfirmDialog::confirmClicked(engine::Node*) {
  // Refuses a second request while one is running, and also a dialog with no model or no refills
  // left, where fill disabled the item. With 1 refill left the first tap goes through and a quick
  // second one stops here.
  if (_waiting || !_model || (_confirmMenuItem && !_confirmMenuItem->isEnabled())) return;
  _waiting = true;
  if (_kind == "pve")
    _model->refillPveEnergy();
  else
    _model->refillPvpEnergy();
  // Recharge is locked together with confirm, so the user cannot leave for the pay screen while
  // the answer is pending.
  setMenuEnabled(false);
  GameManager::sharedGameManager()->showActivityIndicator();
}

void RefillEnergyConfirmDialog::rechargeClicked(engine::Node*) {
  // The pay scene is pushed, not put in place of the current one, so this dialog is still there on
  // return.
  GameManager::sharedGameManager()->pushSceneWithID(kScenePay, kTransitionFadeBack);
}

void RefillEnergyConfirmDialog::backClicked(engine::Node*) { completeAndRemove(this); }

void RefillEnergyConfirmDialog::onRefilled() {
  if (!_waiting) return;
  // The hint goes to the parent, not to this dialog, so it outlasts the close below; the parent
  // has to be read while the dialog is still attached.
  if (engine::Node* host = parent()) {
    if (HintDialog* hint = HintDialog::make(localizedString("error23"))) {
      host->addChild(hint);
      hint->show();
    }
  }
  close();
}

void RefillEnergyConfirmDialog::onFailed() {
  // A failure closes the dialog without a message of its own.
  if (_waiting) close();
}

// Shared end of success and failure. Observers are removed before the completion runs, so a notice
// sent from there, or a later refill, no longer reaches this dialog.
void RefillEnergyConfirmDialog::close() {
  _waiting = false;
  GameManager::sharedGameManager()->hideActivityIndicator();
  setMenuEnabled(true);
  engine::Notifier::shared().removeAll(this);
  completeAndRemove(this);
}

engine::ActionBinder::TapHandler RefillEnergyConfirmDialog::bindTap(engine::RefCounted* target,
                                                                    const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "rechargeClicked") return [this](engine::Node* sender) { rechargeClicked(sender); };
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  return {};
}

// Only nodes meant for this dialog are bound, through the names registered in the constructor;
// false is returned for another target.
bool RefillEnergyConfirmDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
