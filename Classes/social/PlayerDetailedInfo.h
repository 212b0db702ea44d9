#pragma once

#include <json/value.h>

#include <list>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/Equip.h"

// Another player's lineup as the lineup viewer shows it: its cards and their equipment.
class PlayerDetailedInfo {
 public:
  // Only when "cards" is there: both containers are refilled from it.
  void loadFromJson(const Json::Value& data);
  // Loads the text when it parses.
  void loadFromString(const std::string& text);
  const std::vector<Card>& getCards() const { return _cards; }
  const std::list<Equip>& getEquipList() const { return _equips; }
  // Copies the card or piece of the unique id into out; false, with out untouched, when there is none.
  bool getCardByUID(int uid, Card& out) const;
  bool getEquipByUID(int uid, Equip& out) const;

 private:
  std::vector<Card> _cards;
  std::list<Equip> _equips;
};
