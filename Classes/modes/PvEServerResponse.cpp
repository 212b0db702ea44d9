#include "modes/PvEServerResponse.h"

#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/ItemPrototype.h"

namespace {

constexpr int kGoldRow = 999999;
constexpr int kExpRow = 999996;
constexpr int kGemRow = 999998;

int intMember(const Json::Value& object, const char* key) {
  const Json::Value& v = object[key];
  return v.isInt() ? v.asInt() : 0;
}

void appendCurrency(PvEServerResponse::ItemList& list, const Json::Value& value, const char* key, int row) {
  if (!value.isMember(key)) return;
  const ItemPrototype* item = DBTableBase<ItemPrototype, int>::findByID(row);
  int amount = intMember(value, key);
  if (item && amount != 0) list.emplace_back(item, amount);
}

}  // namespace

PvEServerResponse::ItemList PvEServerResponse::getDroppedItemsAll() const {
  if (!isObject()) return {};
  const Json::Value& drop = (*this)["drop"];
  return drop.isObject() ? getItemsFromJson(drop, true) : ItemList();
}

PvEServerResponse::ItemList PvEServerResponse::getItemsFromJson(const Json::Value& value, bool withCurrencies) const {
  ItemList list;
  if (!value.isObject()) return list;
  if (withCurrencies) {
    appendCurrency(list, value, "gold", kGoldRow);
    appendCurrency(list, value, "exp", kExpRow);
  }
  const Json::Value& items = value["drop"];
  if (items.isArray()) {
    for (const Json::Value& element : items) {
      if (!element.isObject()) continue;
      if (const GenericItem* row = GenericItem::getGenericItem(intMember(element, "id")))
        list.emplace_back(row, intMember(element, "num"));
    }
  }
  if (withCurrencies) appendCurrency(list, value, "coin", kGemRow);
  return list;
}
