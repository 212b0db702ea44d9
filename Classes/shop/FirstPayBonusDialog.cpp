/*
 * Takes the bonus dialog from entering the screen to the claim of its reward. Entering registers
 * the notification handlers, then asks the model for the tasks. The answers come back as
 * notifications, and each handler first hides the activity indicator raised with the request. The
 * claim button starts disabled and opens when the task list shows the bonus task done and not yet
 * taken. A successful claim removes the dialog and shows the drops; a failed one leaves it open.
 */
#include "shop/FirstPayBonusDialog.h"

#include <json/value.h>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "engine/services/Notifier.h"
#include "runtime/DialogClosing.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/RewardDrops.h"
#include "shop/VipTaskModel.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

FirstPayBonusDialog* FirstPayBonusDialog::create() { return engine::makeAutoreleased<FirstPayBonusDialog>(); }

FirstPayBonusDialog* FirstPayBonusDialog::make() {
  // The cast gives null both when nothing was loaded and when the layout's root is of another
  // class.
  return dynamic_cast<FirstPayBonusDialog*>(
      loadCCB(kLayout, "FirstPayBonusDialog", FirstPayBonusDialogLoader::loader()));
}

// Only the address of the field is registered here; the pointer stays null until bindMember meets
// a node of this name.
FirstPayBonusDialog::FirstPayBonusDialog() { _members.add("_getButton", &_getButton); }

bool FirstPayBonusDialog::init() {
  if (!DialogLayer::init()) return false;
  _model = VipTaskModel::make();
  return true;
}

void FirstPayBonusDialog::onEnter() {
  DialogLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // The handlers are registered before query() runs, so no notification it leads to is missed.
  // They capture a bare this, which is why onExit must remove them.
  notifier.observe(this, notification::kVipTaskUpdated, [this](engine::RefCounted*) { onTasksUpdated(); });
  notifier.observe(this, notification::kVipTaskGotReward, [this](engine::RefCounted*) { onGotReward(); });
  notifier.observe(this, notification::kVipTaskUpdateFailed, [this](engine::RefCounted* p) { onFailed(p); });
  notifier.observe(this, notification::kVipTaskGetRewardFailed, [this](engine::RefCounted* p) { onFailed(p); });
  manager()->showActivityIndicator();
  if (_model) _model->query();
  if (_getButton) _getButton->setEnabled(false);
}

void FirstPayBonusDialog::onExit() {
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

void FirstPayBonusDialog::onTasksUpdated() {
  manager()->hideActivityIndicator();
  if (!_getButton || !_model) return;
  // Done but not taken enables the button; not done, or done and already taken, disables it.
  _getButton->setEnabled(_model->hasDone(kBonusTask) && !_model->hasTakenReward(kBonusTask));
}

void FirstPayBonusDialog::onGotReward() {
  manager()->hideActivityIndicator();
  // Removing the dialog lets go of it and of its model: keep both, and a copy of the reply, until the end.
  engine::Retained<FirstPayBonusDialog> self(this);
  const Json::Value reply = _model ? _model->lastReply() : Json::Value();
  completeAndRemove(this);
  reward_drops::show(nullptr, reply, nullptr);
}

void FirstPayBonusDialog::onFailed(engine::RefCounted* payload) {
  manager()->hideActivityIndicator();
  // A null payload or one of another type makes the cast null, and the message box then gets an
  // empty text.
  auto* text = dynamic_cast<engine::BoxedString*>(payload);
  manager()->showMessageBox(text ? text->value() : std::string());
}

void FirstPayBonusDialog::closeClicked(engine::Node*) { completeAndRemove(this); }

void FirstPayBonusDialog::payClicked(engine::Node*) {
  completeAndRemove(this);
  // The manager is the shared one and no member is read here, so this still works after the dialog
  // has been removed.
  manager()->pushSceneWithID(kScenePay, kTransitionFadeBack);
}

void FirstPayBonusDialog::getClicked(engine::Node*) {
  manager()->showActivityIndicator();
  // The outcome arrives later, in onGotReward or onFailed.
  if (_model) _model->getReward(kBonusTask);
}

engine::ActionBinder::TapHandler FirstPayBonusDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "payClicked") return [this](engine::Node* sender) { payClicked(sender); };
  if (name == "getClicked") return [this](engine::Node* sender) { getClicked(sender); };
  return {};
}

bool FirstPayBonusDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
