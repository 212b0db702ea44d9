#pragma once

#include <json/value.h>

#include <list>
#include <vector>

#include "data/Card.h"
#include "data/Equip.h"

// Another player's lineup as the lineup viewer shows it: its cards and their equipment.
class PlayerDetailedInfo {
 public:
  // Only when "cards" is there: both containers are refilled from it.
  void loadFromJson(const Json::Value& data);
  const std::vector<Card>& getCards() const { return _cards; }
  const std::list<Equip>& getEquipList() const { return _equips; }

 private:
  std::vector<Card> _cards;
  std::list<Equip> _equips;
};
