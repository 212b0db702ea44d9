/*
 * Keeps owned rows in order as they are inserted, one per player. Lookups scan by playerId, and
 * the pointers they return die when the row is removed or replaced.
 */
#include "social/SortFriends.h"

void SortFriends::add(PlayerInfo* row) {
  if (!row) return;
  // The row must not be in this list already, or remove would delete it.
  std::unique_ptr<PlayerInfo> owned(row);
  remove(row->playerId);
  // Taken after remove, as erasing invalidates deque iterators. With dates 30, 20, 10, a new 20
  // lands before 10.
  auto at = _rows.begin();
  while (at != _rows.end() && !row->isBiggerThan(**at)) ++at;
  _rows.insert(at, std::move(owned));
}

void SortFriends::add(const Json::Value& row) {
  auto* info = new PlayerInfo();
  info->loadFromJson(row);
  add(info);
}

void SortFriends::remove(std::int64_t id) {
  for (auto it = _rows.begin(); it != _rows.end(); ++it) {
    if ((*it)->playerId == id) {
      _rows.erase(it);
      return;
    }
  }
}

void SortFriends::removeByIndex(int i) {
  if (i >= 0 && i < count()) _rows.erase(_rows.begin() + i);
}

PlayerInfo* SortFriends::get(int i) const {
  return i >= 0 && i < count() ? _rows[static_cast<std::size_t>(i)].get() : nullptr;
}

PlayerInfo* SortFriends::getById(std::int64_t id) const {
  for (const auto& row : _rows)
    if (row->playerId == id) return row.get();
  return nullptr;
}

int SortFriends::getPosition(const PlayerInfo* row) const {
  if (!row) return -1;
  for (std::size_t i = 0; i < _rows.size(); ++i)
    if (_rows[i]->playerId == row->playerId) return static_cast<int>(i);
  return -1;
}
