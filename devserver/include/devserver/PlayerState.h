#pragma once

#include "devserver/SocialState.h"

#include <json/value.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

// One role's player state as the server keeps it: the client's player-state object in full, its element lists
// keyed, plus the server's own bookkeeping. "arenaFightTime" and "arenaRewardTime" are absolute server seconds.
struct PlayerState {
  Json::Value role{Json::objectValue};
  // "item", "recipeDebris", "equip", "card", "limit", "pve", "skin", "roleNotices": element key -> element.
  std::map<std::string, std::map<std::int64_t, Json::Value>> keyed;
  // "gameNotices", "handbooks", "equipbooks": arrays the client replaces whole.
  std::map<std::string, Json::Value> whole;
  std::vector<std::string> tutorials;  // "<name>,group<N>" as reported
  int zone = 0;
  std::int64_t resetDay = 0;            // server day of the last daily reset; 0 = never
  bool loginDropPending = false;        // the day's continuous-login reward waits for the next enter game
  std::map<int, Json::Value> vipTasks;  // done VIP tasks: id -> {taskId, status, value}
  std::map<int, int> questCounts;       // daily quest id -> progress today
  std::set<int> questsClaimed;          // daily quests whose reward was taken today
  std::set<std::string> giftCodes;      // gift codes redeemed, for good
  std::vector<std::string> fbInviters;  // the Facebook names the client reported invited, each once
  std::set<int> fbPrizes;               // the invite prize tiers claimed
  std::int64_t nextUid = 1;             // ids of new elements
  // The opponents of the last arena list (id -> rank then), not kept across restarts.
  std::map<std::int64_t, int> arenaOffer;

  // The roles this one follows, with the server time (ms) of each follow.
  std::map<std::int64_t, std::int64_t> follows;
  SocialState social;

  // The tower: {"idle": true} after a reset, else the run ({"state": what the client is sent, "cards": {"<index>":
  // uid of the own hero}}); null until the first entry.
  Json::Value tower;
  // The explore walk under way: {"map", "at" (the instance stood on), "used" [instances that have paid], "lost"
  // (the instance of a lost battle the player may go on from, 0 for none)}; null for none.
  Json::Value walk;

  static const std::vector<std::string>& keyedMembers();
  static const std::vector<std::string>& wholeMembers();
  // The field that keys a member's elements ("id", "limitType", "pveId"); nothing for other names.
  static std::optional<std::string> keyField(const std::string& member);
  // Every role key the client reads, in its order.
  static const std::vector<std::string>& roleKeys();

  // From a player file (the client's object form with element arrays, plus "zone", "tutorial", "vipTask" and
  // the stored bookkeeping); nothing, with the reason, for a bad shape. Missing role keys get their defaults.
  static std::optional<PlayerState> fromJson(const Json::Value& json, std::string* error);
  // The stored form; fromJson reads it back.
  Json::Value toJson() const;

  std::int64_t roleId() const;
  std::int64_t roleInt(const std::string& key) const;
  // A fresh element id, unused in every member.
  std::int64_t newUid();
};

}  // namespace devserver
