#pragma once

#include <json/value.h>

#include <array>

#include "social/SortFriends.h"

// The player's friend lists, process-wide: the mutual friends first, then the one-sided relations, then a
// list that is only ever emptied. A player is a friend exactly when the first list holds the player.
class FriendsModel {
 public:
  static FriendsModel* share();

  // Empties the lists, then files each row with "status" 3 or 2 in its list.
  void reset(const Json::Value& rows);
  SortFriends& getList(int i) { return _lists[static_cast<std::size_t>(i)]; }
  SortFriends& friends() { return _lists[0]; }
  // The mutual friend of the id, or null.
  PlayerInfo* getFriend(std::int64_t id) const { return _lists[0].getById(id); }
  bool isFriend(std::int64_t id) const { return getFriend(id) != nullptr; }

 private:
  FriendsModel() = default;
  std::array<SortFriends, 3> _lists;
};
