/*
 * Gives the friend dialogs their common wiring: layout names lead to selectors and label members,
 * and the selected friend's data goes into the labels. Binding has to come before filling, since
 * showPlayer skips a label that is still null.
 */
#include "social/FriendDialog.h"

#include "social/ChatHelper.h"
#include "social/FriendsModel.h"

FriendDialog::FriendDialog() {
  _members.add("_playerLevel", &_playerLevel);
  _members.add("_playerName", &_playerName);
}

PlayerInfo* FriendDialog::selectedFriend() {
  return FriendsModel::share()->getFriend(ChatHelper::share()->getSelectedFriendId());
}

void FriendDialog::showSelectedFriend() {
  if (const PlayerInfo* player = selectedFriend()) showPlayer(player->level, player->name);
}

void FriendDialog::showPlayer(int level, const std::string& name) {
  if (_playerLevel) setLabelText(_playerLevel, std::to_string(level));
  if (_playerName) setLabelText(_playerName, name);
}

void FriendDialog::close() {
  // Removal may drop the last reference, so the dialog is held until close() is done.
  engine::Retained<FriendDialog> keep(this);
  onComplete();
  removeFromParent(true);
}

engine::ActionBinder::TapHandler FriendDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickedButton") return [this](engine::Node* sender) { onClickedButton(sender); };
  // The dialog's own selectors win over those of ConfirmDialog, but none can replace
  // "onClickedButton".
  if (TapHandler own = ownTap(name)) return own;
  return ConfirmDialog::bindTap(target, name);
}

engine::ActionBinder::ButtonHandler FriendDialog::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (TapHandler tap = bindTap(target, name)) return [tap](engine::Node* sender, int) { tap(sender); };
  return ConfirmDialog::bindButton(target, name);
}

bool FriendDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The base is asked first; `_members` also holds the names a subclass adds in its constructor.
  if (ConfirmDialog::bindMember(target, name, node)) return true;
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
