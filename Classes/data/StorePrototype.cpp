/*
 * Copies a shop row from JSON into a struct, where a missing or mistyped field becomes 0 and does
 * not drop the row.
 */
#include "data/StorePrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::optional<StorePrototype> StorePrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("StorePrototype", json)) return std::nullopt;
  StorePrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.item = readJsonValue("item", json, 0);
  p.price = readJsonValue("price", json, 0);
  p.currencyType = readJsonValue("currencyType", json, 0);
  // The 0.0 default selects the double overload; with 0 a discount of 0.8 would be truncated to 0.
  p.discount = static_cast<float>(readJsonValue("discount", json, 0.0));
  p.seat = readJsonValue("seat", json, 0);
  p.state = readJsonValue("state", json, 0);
  p.viplv = readJsonValue("viplv", json, 0);
  p.limitteam = readJsonValue("limitteam", json, 0);
  p.limitsaleadd = readJsonValue("limitsaleadd", json, 0);
  return p;
}
