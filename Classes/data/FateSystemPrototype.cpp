/*
 * Loads the fates of one hero id and offers name, activation and index look-ups on them. Names and
 * activation are delegated to FateSystemHelper.
 */
#include "data/FateSystemPrototype.h"

#include <rapidjson/document.h>

#include "data/Card.h"
#include "data/FateSystemHelper.h"
#include "data/ReadJsonValue.h"

std::optional<FateSystemPrototype> FateSystemPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("FateSystemPrototype", json)) return std::nullopt;
  FateSystemPrototype p;
  p.id = readJsonValue("iD", json, 0);
  if (const rapidjson::Value* fates = readJsonArray("fates", json)) {
    p.fates.reserve(fates->Size());
    for (const auto& element : fates->GetArray()) p.fates.push_back(FateItem::createByJson(element));
  }
  return p;
}

std::string FateSystemPrototype::getFateName(const int& index) const {
  // Names are shared per hero type: ids 12301 and 12302 both use "fate2_123" for index 2.
  return FateSystemHelper::getFateName(heroType(), index);
}

std::string FateSystemPrototype::getFateName(const Card& card, const int& index) {
  return FateSystemHelper::getFateName(card.getCardTypeID(), index);
}

std::vector<int> FateSystemPrototype::checkActivationFate(const Card& card, const std::vector<Card>& lineup) {
  // The true selects the older rule; the helper's own checkActivationFate passes false, so the two
  // can differ for the same cards.
  return FateSystemHelper::cardFates(card, lineup, true);
}

bool FateSystemPrototype::fateItemByIndex(int index, FateItem& out) const {
  for (const FateItem& fate : fates) {
    // Compares the fate's stored index, not its position in the vector; with duplicates the first
    // wins.
    if (fate.index == index) {
      out = fate;
      return true;
    }
  }
  return false;
}
