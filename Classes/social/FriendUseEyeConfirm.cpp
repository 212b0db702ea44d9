#include "social/FriendUseEyeConfirm.h"

#include "base/LoadCCB.h"
#include "data/Item.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

FriendUseEyeConfirm* FriendUseEyeConfirm::create() { return engine::makeAutoreleased<FriendUseEyeConfirm>(); }

FriendUseEyeConfirm::FriendUseEyeConfirm() {
  _members.add("_playerLevel", &_playerLevel);
  _members.add("_playerName", &_playerName);
  _members.add("_costDiamond", &_costDiamond);
  _members.add("_myDiamond", &_myDiamond);
  _members.add("_costEye", &_costEye);
  _members.add("_myEye", &_myEye);
  _members.add("_playerLevelTitle", &_playerLevelTitle);
}

FriendUseEyeConfirm* FriendUseEyeConfirm::make(engine::Node*, int level, const char* name, CallbackHelper* pay,
                                               CallbackHelper* item) {
  auto* dialog =
      dynamic_cast<FriendUseEyeConfirm*>(loadCCB(kLayout, "FriendUseEyeConfirm", FriendUseEyeConfirmLoader::loader()));
  if (!dialog) return nullptr;
  dialog->updateUI(level, name);
  dialog->setFufeiCB(pay);
  dialog->setDaojuCB(item);
  return dialog;
}

void FriendUseEyeConfirm::updateUI(int level, const char* name) {
  const bool shown = level > 0;
  if (shown) setLabelText(_playerLevel, std::to_string(level));
  if (_playerLevel) _playerLevel->setVisible(shown);
  if (_playerLevelTitle) _playerLevelTitle->setVisible(shown);
  setLabelText(_playerName, name ? name : "");
  const WorldParPrototype& world = WorldParPrototype::shared();
  setLabelText(_costDiamond, std::to_string(world.friendwatchprice));
  setLabelText(_myDiamond, std::to_string(User::Self()->coin));
  setLabelText(_costEye, "1");
  const Item& eyes = static_cast<const User*>(User::Self())->getItemByProtoID(world.friendwatchitem);
  setLabelText(_myEye, std::to_string(eyes.itemId == world.friendwatchitem ? eyes.itemNum : 0));
}

void FriendUseEyeConfirm::onClickedButton(engine::Node* sender) {
  const int tag = sender ? sender->tag() : -1;
  if (tag == kPayTag || tag == kItemTag) {
    engine::Retained<CallbackHelper>& chosen = tag == kPayTag ? _pay : _item;
    if (chosen) chosen->scheduleOnce();
    close();
  } else if (tag == kCloseTag) {
    close();
  }
}

void FriendUseEyeConfirm::onClickRecharge(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kScenePay, kTransitionFadeBack);
}

void FriendUseEyeConfirm::close() {
  engine::Retained<FriendUseEyeConfirm> keep(this);
  onComplete();
  removeFromParent(true);
}

engine::ActionBinder::TapHandler FriendUseEyeConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickedButton") return [this](engine::Node* sender) { onClickedButton(sender); };
  if (name == "onClickRecharge") return [this](engine::Node* sender) { onClickRecharge(sender); };
  return ConfirmDialog::bindTap(target, name);
}

engine::ActionBinder::ButtonHandler FriendUseEyeConfirm::bindButton(engine::RefCounted* target,
                                                                    const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickedButton") return [this](engine::Node* sender, int) { onClickedButton(sender); };
  if (name == "onClickRecharge") return [this](engine::Node* sender, int) { onClickRecharge(sender); };
  return ConfirmDialog::bindButton(target, name);
}

bool FriendUseEyeConfirm::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (ConfirmDialog::bindMember(target, name, node)) return true;
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
