#pragma once

#include <json/value.h>

#include <cstdint>
#include <deque>
#include <memory>

#include "social/PlayerInfo.h"

// A list of player rows kept latest relation first; it owns its rows.
class SortFriends {
 public:
  // Takes the row; an entry of the same player goes first, then the row is put before the first entry of an
  // earlier relation date (equal dates keep their arrival order).
  void add(PlayerInfo* row);
  // A row made from the JSON row.
  void add(const Json::Value& row);
  // Deletes the first entry of the player; nothing when absent.
  void remove(std::int64_t id);
  void removeByIndex(int i);
  // The entry at i, or null.
  PlayerInfo* get(int i) const;
  // The entry of the player, or null.
  PlayerInfo* getById(std::int64_t id) const;
  // The index of the entry of the row's player, or -1.
  int getPosition(const PlayerInfo* row) const;
  void clean() { _rows.clear(); }
  std::size_t size() const { return _rows.size(); }
  int count() const { return static_cast<int>(_rows.size()); }

 private:
  std::deque<std::unique_ptr<PlayerInfo>> _rows;
};
