#pragma once

#include "devserver/PlayerState.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace devserver {

// The changes a handler makes to one player state: each call writes through to the state and records what
// changed, and mergeInto() adds the recorded members to a reply in the form the client merges (changed role
// keys; elements with "modifyType" 1 or 2; changed notices; whole lists). Values are read from the state when
// the reply is made, so the reply shows the latest.
class Delta {
 public:
  // `nowMs` turns the stored arena times into seconds from now.
  Delta(PlayerState& state, std::int64_t nowMs);

  PlayerState& state() { return *_state; }
  const PlayerState& state() const { return *_state; }

  void role(const std::string& key, Json::Value value);
  // Adds `by` to an integer role key. Gems taken ("coin" lowered) inside the spending window also raise
  // "totalCostCoin".
  void addRole(const std::string& key, std::int64_t by);
  // The consumption refund's spending window, in seconds, both ends outside.
  void countSpendingBetween(std::int64_t beginSeconds, std::int64_t endSeconds);
  // Sets flag `index` of "dailyReward" or "operatingReward" (the arrays always travel whole).
  void roleFlag(const std::string& key, int index, int value);
  // Adds or replaces an element of a keyed member ("item", "card", "pve", ...), by its key field. The books
  // follow: a hero card raises its type's best rarity in "handbooks", a piece adds its prototype to "equipbooks".
  void upsert(const std::string& member, Json::Value element);
  // Removes an element; only members the client removes from ("item", "recipeDebris", "equip", "card",
  // "limit"). Throws std::logic_error for others.
  void remove(const std::string& member, std::int64_t key);
  // Adds or replaces a role notice by its "id".
  void notice(Json::Value notice);
  // Replaces a whole list ("gameNotices", "handbooks", "equipbooks").
  void replace(const std::string& member, Json::Value list);
  // The whole role, every element and every list.
  void full();
  // Every role key.
  void fullRole();
  // Records what `later` recorded too (its state must be this one).
  void absorb(const Delta& later);

  bool empty() const;
  // Adds the recorded members to `reply`; arrays already there are extended, a "role" object merged.
  void mergeInto(Json::Value& reply) const;

 private:
  void keepBooks(const std::string& member, const Json::Value& element);
  Json::Value roleValue(const std::string& key) const;
  Json::Value elementValue(const std::string& member, const Json::Value& element) const;
  void mergeAll(Json::Value& reply) const;
  void mergeRecorded(Json::Value& reply) const;

  PlayerState* _state;
  std::int64_t _nowSeconds;
  std::optional<std::pair<std::int64_t, std::int64_t>> _spending;
  bool _full = false;
  std::set<std::string> _roleKeys;
  std::map<std::string, std::map<std::int64_t, int>> _elements;  // member -> key -> modifyType
  std::set<std::string> _wholes;
};

}  // namespace devserver
