/*
 * Rebuilds the plain balances of a spending reply as player state, adding only the parts that can
 * be read as integers. {"coin":50} becomes {"role":{"coin":50}}.
 */
#include "runtime/SpentBalances.h"

#include "data/ReadJsonValue.h"
#include "data/User.h"

namespace {

// The static null gives a reference that outlives the call when data is not an object.
const Json::Value& member(const Json::Value& object, const char* key) {
  static const Json::Value null;
  return object.isObject() ? object[key] : null;
}

}  // namespace

Json::Value spentBalances(const Json::Value& data, int itemProtoId) {
  Json::Value state(Json::objectValue);
  int value = 0;
  if (jsonToInt(member(data, "coin"), value)) state["role"]["coin"] = value;
  if (jsonToInt(member(data, "gold"), value)) state["role"]["gold"] = value;
  const Item& stack = User::Self()->getItemByProtoID(itemProtoId);
  // The entry needs the id of a stack the player holds, so an id of 0 drops the count.
  if (stack.id != 0 && jsonToInt(member(data, "item_num"), value)) {
    Json::Value element(Json::objectValue);
    element["id"] = stack.id;
    element["itemId"] = stack.itemId;
    element["itemNum"] = value;
    element["modifyType"] = 1;
    state["item"].append(element);
  }
  return state;
}
