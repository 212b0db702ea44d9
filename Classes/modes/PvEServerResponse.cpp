/*
 * Reads typed values and item lists out of a reply that may lack any part of them. The getters go
 * through member() to reach "drop" or "fightMsg", and both item getters share getItemsFromJson.
 * Missing or mistyped parts turn into 0, an empty string, null or an empty list.
 */
#include "modes/PvEServerResponse.h"

#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/ItemPrototype.h"

namespace {

constexpr int kGoldRow = 999999;
constexpr int kExpRow = 999996;
constexpr int kGemRow = 999998;

// A value that is not an int reads as 0, even a numeric string such as "5".
int intMember(const Json::Value& object, const char* key) {
  const Json::Value& v = object[key];
  return v.isInt() ? v.asInt() : 0;
}

// Adds nothing when the key is missing, the item row is unknown or the amount is 0.
void appendCurrency(PvEServerResponse::ItemList& list, const Json::Value& value, const char* key, int row) {
  if (!value.isMember(key)) return;
  const ItemPrototype* item = DBTableBase<ItemPrototype, int>::findByID(row);
  int amount = intMember(value, key);
  if (item && amount != 0) list.emplace_back(item, amount);
}

// Gives either an object or null. jsoncpp allows a string key on a null value and yields null
// again, so callers can chain a lookup without a check.
const Json::Value& member(const Json::Value& reply, const char* key) {
  static const Json::Value null;
  if (!reply.isObject()) return null;
  const Json::Value& v = reply[key];
  return v.isObject() ? v : null;
}

}  // namespace

int PvEServerResponse::getDroppedGold() const { return intMember(member(*this, "drop"), "gold"); }

int PvEServerResponse::getDroppedExp() const { return intMember(member(*this, "drop"), "exp"); }

PvEServerResponse::ItemList PvEServerResponse::getDroppedItems() const {
  const Json::Value& drop = member(*this, "drop");
  return drop.isObject() ? getItemsFromJson(drop, false) : ItemList();
}

Json::Value PvEServerResponse::getFightMsg() const { return member(*this, "fightMsg"); }

std::string PvEServerResponse::getOpponentName() const {
  const Json::Value& name = member(*this, "fightMsg")["roleName"];
  return name.isString() ? name.asString() : std::string();
}

int PvEServerResponse::getOpponentLevel() const { return intMember(member(*this, "fightMsg"), "roleLv"); }

PvEServerResponse::ItemList PvEServerResponse::getDroppedItemsAll() const {
  const Json::Value& drop = member(*this, "drop");
  return drop.isObject() ? getItemsFromJson(drop, true) : ItemList();
}

PvEServerResponse::ItemList PvEServerResponse::getItemsFromJson(const Json::Value& value, bool withCurrencies) const {
  ItemList list;
  if (!value.isObject()) return list;
  if (withCurrencies) {
    appendCurrency(list, value, "gold", kGoldRow);
    appendCurrency(list, value, "exp", kExpRow);
  }
  // The item array sits under a second "drop" inside the outer one, beside the currency members.
  const Json::Value& items = value["drop"];
  if (items.isArray()) {
    for (const Json::Value& element : items) {
      if (!element.isObject()) continue;
      // Repeated ids stay separate entries, and unlike a currency an item without "num" is still
      // listed, with amount 0.
      if (const GenericItem* row = GenericItem::getGenericItem(intMember(element, "id")))
        list.emplace_back(row, intMember(element, "num"));
    }
  }
  if (withCurrencies) appendCurrency(list, value, "coin", kGemRow);
  return list;
}
