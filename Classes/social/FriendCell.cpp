/*
 * Shows one friend as a list row, reading the player from FriendsModel by index on each update, so
 * the row keeps no player data of its own. The label fields are filled by name through _members
 * and may stay null, hence the checks before each use.
 */
#include "social/FriendCell.h"

#include "base/LoadCCB.h"
#include "runtime/UIUtil.h"
#include "social/FriendsModel.h"

FriendCell* FriendCell::make() {
  auto* row = dynamic_cast<FriendCell*>(loadCCB(kLayout, "FriendCell", FriendCellLoader::loader()));
  if (row) row->setHiglight(false);
  return row;
}

FriendCell* FriendCell::create() { return engine::makeAutoreleased<FriendCell>(); }

FriendCell::FriendCell() {
  _members.add("_playerName", &_playerName);
  _members.add("_playerLevel", &_playerLevel);
  _members.add("_loginTime", &_loginTime);
  _members.add("_higlightNode", &_higlightNode);
}

void FriendCell::updateUI(int index) {
  const PlayerInfo* player = FriendsModel::share()->friends().get(index);
  if (!player) return;
  // Other players' names are shown as plain text, never as markup.
  if (_playerName) setLabelText(_playerName, player->name);
  if (_playerLevel) setLabelText(_playerLevel, std::to_string(player->level));
  if (_loginTime) setLabelText(_loginTime, UIUtil::getTimeInterval(player->loginDate));
}

void FriendCell::setHiglight(bool on) {
  if (_higlightNode) _higlightNode->setVisible(on);
}

// Takes only members that the layout addresses to this row; for another target it returns false
// and no field changes.
bool FriendCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
