/*
 * Loads the payment dialog, fills in a player and both prices next to what the user owns, and
 * passes the choice on. One make takes the selected search result, sets the screen as delegate and
 * shows the dialog; the other takes the player's data and two callbacks and leaves showing to its
 * caller. A tap serves whichever of callback and delegate is set.
 */
#include "social/FriendUseEyeConfirm.h"

#include "base/LoadCCB.h"
#include "data/Item.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "social/ChatHelper.h"
#include "social/FriendScene.h"
#include "social/PlayerSearchHelper.h"

namespace {

// Null also when the layout's root is of another class.
FriendUseEyeConfirm* load() {
  return dynamic_cast<FriendUseEyeConfirm*>(
      loadCCB(FriendUseEyeConfirm::kLayout, "FriendUseEyeConfirm", FriendUseEyeConfirmLoader::loader()));
}

}  // namespace

FriendUseEyeConfirm* FriendUseEyeConfirm::create() { return engine::makeAutoreleased<FriendUseEyeConfirm>(); }

FriendUseEyeConfirm::FriendUseEyeConfirm() {
  // These names are matched with the layout's own, so a rename has to be made in both places.
  _members.add("_costDiamond", &_costDiamond);
  _members.add("_myDiamond", &_myDiamond);
  _members.add("_costEye", &_costEye);
  _members.add("_myEye", &_myEye);
  _members.add("_playerLevelTitle", &_playerLevelTitle);
}

FriendUseEyeConfirm* FriendUseEyeConfirm::make(engine::Node* parent, FriendScene* owner) {
  FriendUseEyeConfirm* dialog = load();
  if (!dialog) return nullptr;
  dialog->setDelegate(owner);
  dialog->updateUI();
  if (parent) parent->addChild(dialog);
  dialog->show();
  return dialog;
}

FriendUseEyeConfirm* FriendUseEyeConfirm::make(engine::Node*, int level, const char* name, CallbackHelper* pay,
                                               CallbackHelper* item) {
  FriendUseEyeConfirm* dialog = load();
  if (!dialog) return nullptr;
  dialog->updateUI(level, name);
  dialog->setFufeiCB(pay);
  dialog->setDaojuCB(item);
  return dialog;
}

void FriendUseEyeConfirm::updateUI() {
  const PlayerInfo* player =
      PlayerSearchHelper::share()->getSearchPlayerByIndex(ChatHelper::share()->getSelectedSearchIndex());
  // Without a selected result the level and name stay as they were, but the costs are still filled
  // in.
  if (player) showPlayer(player->level, player->name);
  showCosts();
}

void FriendUseEyeConfirm::updateUI(int level, const char* name) {
  const bool shown = level > 0;
  if (shown && _playerLevel) setLabelText(_playerLevel, std::to_string(level));
  if (_playerLevel) _playerLevel->setVisible(shown);
  if (_playerLevelTitle) _playerLevelTitle->setVisible(shown);
  if (_playerName) setLabelText(_playerName, name ? name : "");
  showCosts();
}

void FriendUseEyeConfirm::showCosts() {
  const WorldParPrototype& world = WorldParPrototype::shared();
  setLabelText(_costDiamond, std::to_string(world.friendwatchprice));
  setLabelText(_myDiamond, std::to_string(User::Self()->coin));
  setLabelText(_costEye, "1");
  // The result is a reference and cannot signal a missing item by null, so the id is compared
  // below and a mismatch shows 0.
  const Item& eyes = static_cast<const User*>(User::Self())->getItemByProtoID(world.friendwatchitem);
  setLabelText(_myEye, std::to_string(eyes.itemId == world.friendwatchitem ? eyes.itemNum : 0));
}

void FriendUseEyeConfirm::onClickedButton(engine::Node* sender) {
  // A null sender becomes -1, which matches no button.
  const int tag = sender ? sender->tag() : -1;
  if (tag == kPayTag || tag == kItemTag) {
    // Keeps the dialog and its callbacks alive until close, even if the delegate's handler removes
    // it.
    engine::Retained<FriendUseEyeConfirm> keep(this);
    engine::Retained<CallbackHelper>& chosen = tag == kPayTag ? _pay : _item;
    if (chosen) chosen->scheduleOnce();
    // The item button has tag 2, so it picks the item callback and sends 2; the pay button sends
    // 1. The screen forwards that number as the type of its lineup request.
    if (delegate()) delegate()->MenuHandler(MenuDelegate::kSearchedLineup, tag == kPayTag ? 1 : 2);
    close();
  } else if (tag == kCloseTag) {
    close();
  }
}

void FriendUseEyeConfirm::onClickRecharge(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kScenePay, kTransitionFadeBack);
}

engine::ActionBinder::TapHandler FriendUseEyeConfirm::ownTap(const std::string& name) {
  if (name == "onClickRecharge") return [this](engine::Node* sender) { onClickRecharge(sender); };
  return {};
}
