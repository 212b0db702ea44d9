/*
 * Offers damage bonuses for gems or items and keeps the shown numbers in step with the fight
 * screen's model. A click checks the player's holdings, raises the activity indicator and asks the
 * model to buy; the reply comes back as a notification handled by onEncouraged or onFailed. Both
 * take the indicator down and refresh the numbers. After a success an animation plays, and its end
 * is the moment at which the dialog may close itself.
 */
#include "modes/boss/DungeonBossEncourage.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/services/Notifier.h"
#include "modes/ModeHint.h"
#include "modes/boss/DungeonModel.h"
#include "runtime/DialogClosing.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

void setNumber(engine::Node* node, int value, const char* suffix = "") {
  if (node) setLabelText(node, std::to_string(value) + suffix);
}

}  // namespace

DungeonBossEncourage* DungeonBossEncourage::create() { return engine::makeAutoreleased<DungeonBossEncourage>(); }

DungeonBossEncourage* DungeonBossEncourage::make(DungeonModel* model) {
  auto* dialog = dynamic_cast<DungeonBossEncourage*>(
      loadCCB(kLayout, "DungeonBossEncourage", DungeonBossEncourageBuilderLoader::loader()));
  if (!dialog) return nullptr;
  // The model must be set before updateUI, which returns at once without one. The first fill is
  // done here because the constructor runs before the layout's nodes are bound.
  dialog->_model = model;
  dialog->updateUI();
  return dialog;
}

DungeonBossEncourage::DungeonBossEncourage() {
  _members.add("_encouragedTimes", &_encouragedTimes);
  _members.add("_damageBonus", &_damageBonus);
  _members.add("_damageBonusAdded", &_damageBonusAdded);
  _members.add("_costGem", &_costGem);
  _members.add("_myGem", &_myGem);
  _members.add("_costItem", &_costItem);
  _members.add("_myItem", &_myItem);
}

void DungeonBossEncourage::onEnter() {
  DialogLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kEncouraged, [this](engine::RefCounted*) { onEncouraged(); });
  notifier.observe(this, notification::kEncourageFailed, [this](engine::RefCounted* payload) {
    // The cast gives null for a missing payload or one of another type, and the message is then
    // empty.
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    onFailed(text ? text->value() : std::string());
  });
}

void DungeonBossEncourage::onExit() {
  // Matches the observers added in onEnter, whose callbacks hold a plain this.
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

void DungeonBossEncourage::updateUI() {
  if (!_model) return;
  setNumber(_encouragedTimes, _model->powerCount);
  setNumber(_damageBonus, _model->getDamageBonusPercent(), "%");
  setNumber(_damageBonusAdded, _model->getBaseDamageBonus(), "%");
  setNumber(_costGem, _model->getCostGem());
  setNumber(_myGem, DungeonModel::getMyGem());
  setNumber(_costItem, _model->getCostItem());
  setNumber(_myItem, DungeonModel::getMyItem());
}

void DungeonBossEncourage::onEncouraged() {
  manager()->hideActivityIndicator();
  // Refreshed before the timeline check, so the new numbers show even when the layout has no
  // HurtUp animation.
  updateUI();
  engine::Timelines* timelines = engine::Timelines::of(this);
  if (!timelines || !timelines->has(kHurtUp)) return;
  // The dialog can be closed by hand while the animation runs, so the callback must find out
  // whether it still exists.
  engine::WeakRef<DungeonBossEncourage> self(this);
  // Set before the run, so that the end of this run is caught. The limit is checked only then,
  // which lets the last purchase play its animation before the dialog goes.
  timelines->setCompletedCallback(this, [self] {
    DungeonBossEncourage* dialog = self.get();
    if (dialog && dialog->_model && !dialog->_model->hasEncourageAvailable()) completeAndRemove(dialog);
  });
  timelines->run(kHurtUp);
}

void DungeonBossEncourage::onFailed(const std::string& text) {
  manager()->hideActivityIndicator();
  // Prices and holdings are read again, as they may differ from what was shown when the purchase
  // was tried.
  updateUI();
  manager()->showMessageBox(text, nullptr, -1);
}

void DungeonBossEncourage::backClicked(engine::Node*) { completeAndRemove(this); }

void DungeonBossEncourage::payClicked(engine::Node*) { manager()->pushSceneWithID(kScenePay, kTransitionFadeBack); }

void DungeonBossEncourage::gemClicked(engine::Node*) {
  if (!_model) return;
  // Holding exactly the price is enough: with a price of 30, 29 gems bring the hint and 30 send
  // the request. The hint path returns before the indicator is raised, since no reply would come
  // to take it down.
  if (DungeonModel::getMyGem() < _model->getCostGem()) {
    showModeHint(this, localizedString("error36"));
    return;
  }
  manager()->showActivityIndicator();
  _model->encourageWithGem();
}

void DungeonBossEncourage::itemClicked(engine::Node*) {
  if (!_model) return;
  // The same check as for gems, against the item count and with its own hint text.
  if (DungeonModel::getMyItem() < _model->getCostItem()) {
    showModeHint(this, localizedString("error35"));
    return;
  }
  // Raised before the request, so that a reply arriving at once still finds an indicator to hide.
  manager()->showActivityIndicator();
  _model->encourageWithItem();
}

engine::ActionBinder::TapHandler DungeonBossEncourage::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "payClicked") return [this](engine::Node* sender) { payClicked(sender); };
  if (name == "gemClicked") return [this](engine::Node* sender) { gemClicked(sender); };
  if (name == "itemClicked") return [this](engine::Node* sender) { itemClicked(sender); };
  return {};
}

bool DungeonBossEncourage::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
