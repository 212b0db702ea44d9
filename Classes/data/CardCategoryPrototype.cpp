/*
 * Reads one handbook page: the hero type, which is also its id, and the ways to obtain the hero.
 */
#include "data/CardCategoryPrototype.h"

#include <rapidjson/document.h>

#include "data/DropWays.h"
#include "data/ReadJsonValue.h"

std::optional<CardCategoryPrototype> CardCategoryPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("CardCategoryPrototype", json)) return std::nullopt;
  CardCategoryPrototype p;
  p.config = readJsonValue("config", json, 0);
  p.type = readJsonValue("type", json, 0);
  // Keeps the order of readDropWays() and only casts the way's number to the enum.
  for (const auto& way : readDropWays(json))
    p.dropWays.emplace_back(static_cast<ECardDropWay::Enum>(way.first), way.second);
  return p;
}
