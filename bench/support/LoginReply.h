#pragma once

#include <string>

#include <json/value.h>

namespace bench {

// How much a player owns.
struct PlayerSize {
  int cards = 300;
  int equips = 500;
  int items = 300;
  int maps = 200;
  int notices = 100;

  PlayerSize times(int k) const { return {cards * k, equips * k, items * k, maps * k, notices * k}; }
};

// The player-state object an enter-game reply carries for a player of that size, made of the demo player's
// elements under fresh ids, every list element an add ("modifyType" 1).
Json::Value loginReply(const PlayerSize& size);

// A reply that changes one element of a player made by loginReply: the card, piece of equipment or item stack
// in the middle of its list gets a new level or count.
enum class DeltaKind { Card, Equip, Item };
Json::Value oneDelta(const PlayerSize& size, DeltaKind kind);

// Compact JSON text of a value.
std::string compactJson(const Json::Value& value);

}  // namespace bench
