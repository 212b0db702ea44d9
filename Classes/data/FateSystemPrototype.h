#pragma once

#include <optional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/FateItem.h"

class Card;

// A row of "fate.json": the fates of one hero id.
class FateSystemPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<FateSystemPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }
  int heroType() const { return id / 100; }

  // The localised name "fate<index>_<hero type>".
  std::string getFateName(const int& index) const;
  // The same with the card's hero type.
  static std::string getFateName(const Card& card, const int& index);
  // The older activation rule over cards: unknown single conditions are skipped silently and own-type
  // conditions are never evaluated.
  static std::vector<int> checkActivationFate(const Card& card, const std::vector<Card>& lineup);
  // Copies the first fate of the index into out; false (out untouched) when none.
  bool fateItemByIndex(int index, FateItem& out) const;

  int id = 0;  // hero id
  std::vector<FateItem> fates;
};
