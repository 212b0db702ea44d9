#pragma once

#include "devserver/Delta.h"
#include "devserver/World.h"

#include <json/value.h>

#include <cstdint>

namespace devserver::rules {

// Hands out rewards through a delta and describes them as a reply's "drop": {gold, exp, coin, drop [{id, num}]}.
class Rewards {
 public:
  // Reward types of the packaged tables.
  enum Type { kItem = 1, kEquip = 4, kCard = 5, kSkin = 8 };

  Rewards(World& world, Delta& delta);

  void gold(std::int64_t n);
  // Role experience; the level rises by the role experience table.
  void exp(std::int64_t n);
  void coin(std::int64_t n);
  // An item stack; the pseudo items 999999 (gold), 999996 (experience) and 999998 (gems) are currencies.
  void item(int itemId, int num);
  // One reward of a table row (type, id, number); an unknown type or an id without its row gives nothing.
  void grant(int type, int id, int num);
  // A prize by its id's range: equipment, heroes and NPC cards, skins, recipe pieces, else an item stack (the
  // currencies among them).
  void any(int id, int num);
  // A rules-file reward {gold, exp, coin, drop [{id, num}]} (the drop entries are items).
  void grant(const Json::Value& reward);

  const Json::Value& drop() const { return _drop; }

 private:
  void listed(int id, int num);
  void equip(int equipId);
  void card(int cardId, int num);
  void skin(int skinId);
  void piece(int pieceId, int num);

  World& _world;
  Delta& _delta;
  Json::Value _drop;
};

}  // namespace devserver::rules
