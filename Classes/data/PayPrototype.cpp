/*
 * Reads a recharge offer from a JSON row and finds offers by type with a linear scan over the
 * loaded table.
 */
#include "data/PayPrototype.h"

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "data/ReadJsonValue.h"

std::optional<PayPrototype> PayPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("PayPrototype", json)) return std::nullopt;
  PayPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.coin = readJsonValue("coin", json, 0);
  p.money = readJsonValue("money", json, 0);
  // The default 0.0 makes this a read of a double, narrowed afterwards to the float member.
  p.discount = static_cast<float>(readJsonValue("discount", json, 0.0));
  p.type = readJsonValue("type", json, 0);
  p.seat = readJsonValue("seat", json, 0);
  p.present = readJsonValue("present", json, 0);
  p.product_ID_IOS = readJsonValue("product_ID_IOS", json, std::string());
  p.product_ID_google = readJsonValue("product_ID_google", json, std::string());
  return p;
}

PayPrototype* PayPrototype::findByType(int type) {
  using Table = DBTableBase<PayPrototype, int>;
  // Goes by the key list because its order settles which of several rows of one type is returned.
  for (int id : Table::getKeyList()) {
    PayPrototype* row = Table::findByID(id);
    if (row && row->type == type) return row;
  }
  return nullptr;
}
