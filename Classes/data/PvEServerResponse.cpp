/*
 * Turns the JSON of a fight, sweep or reward reply into numbers, texts and lists. The getters read
 * the held value anew on a call and change nothing in it. Parts that are missing or of the wrong
 * type mostly come out as 0, an empty text or an empty list, while getGankOpponent and
 * getRandomEventType throw instead. Item lists are built in getItemsFromJson, "id;count" texts in
 * idList. A sweep reply is cut into small views of the same class, so the drop getters work on one
 * round as on a whole reply.
 */
#include "data/PvEServerResponse.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/ItemPrototype.h"

namespace {

// Ids of the ItemPrototype rows under which gold, experience and gems appear in an item list.
constexpr int kGoldRow = 999999;
constexpr int kExpRow = 999996;
constexpr int kGemRow = 999998;
// Values of "fightMsg"."reason" that mark a random event. A value added to isRandomEventBattle
// needs a branch in getRandomEventType too, which throws for values it does not know.
constexpr int kAmbush = 3;
constexpr int kFarm = 4;
constexpr int kWorldGrassAmbush = 15;

// Leading digits as the C library's atoi reads them, held to the int range.
int leadingInt(const std::string& text) {
  // "12x" gives 12, a text without leading digits 0. On overflow strtol returns the limit of long,
  // which the two tests then cut to the int range.
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Needs an object or null, since jsoncpp refuses to index other kinds by name. A text such as "5",
// a fraction such as 2.5 or a number beyond int counts as 0.
int intMember(const Json::Value& object, const char* key) {
  const Json::Value& v = object[key];
  return v.isInt() ? v.asInt() : 0;
}

// Adds nothing when the key is absent, the amount reads as 0 or the item table has no such row.
void appendCurrency(PvEServerResponse::ItemList& list, const Json::Value& value, const char* key, int row) {
  if (!value.isMember(key)) return;
  const ItemPrototype* item = DBTableBase<ItemPrototype, int>::findByID(row);
  int amount = intMember(value, key);
  if (item && amount != 0) list.emplace_back(item, amount);
}

// The static null outlives the call, so a reference can be returned in either case; one into the
// reply lasts as long as the reply. Null can be indexed like an empty object, which lets getters
// chain a second key without a test.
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
  // The item array sits under a second "drop" inside the drop object.
  const Json::Value& items = value["drop"];
  if (items.isArray()) {
    for (const Json::Value& element : items) {
      if (!element.isObject()) continue;
      // Unlike a currency, an item whose "num" is missing or 0 stays in the list, with count 0.
      if (const GenericItem* row = GenericItem::getGenericItem(intMember(element, "id")))
        list.emplace_back(row, intMember(element, "num"));
    }
  }
  // The gem amount arrives under the key "coin".
  if (withCurrencies) appendCurrency(list, value, "coin", kGemRow);
  return list;
}

PvEServerResponse::IdList PvEServerResponse::idList(const Json::Value& texts) const {
  IdList list;
  if (!texts.isArray()) return list;
  for (const Json::Value& element : texts) {
    if (!element.isString()) continue;
    std::vector<std::string> pieces = split(element.asString(), ";");
    if (pieces.size() < 2) continue;  // an id without its count means nothing
    // "1001;5" becomes (1001, 5). Pieces after the second are ignored, and a piece without leading
    // digits reads as 0.
    list.emplace_back(leadingInt(pieces[0]), leadingInt(pieces[1]));
  }
  return list;
}

// The object test comes first because jsoncpp does not allow indexing an array or a plain value by
// name.
PvEServerResponse::IdList PvEServerResponse::getDroppedList() const {
  if (!isObject() || !(*this)["drop"].isObject()) return {};
  return idList((*this)["drop"]["dropList"]);
}

PvEServerResponse::IdList PvEServerResponse::getloginDailyRewards() const {
  return isObject() ? idList((*this)["loginDayReward"]) : IdList();
}

// -1 means there is no first element to read; an element that is an object but has no int "id"
// gives 0.
int PvEServerResponse::getDroppedRecipeDebrisId() const {
  if (!isObject() || !(*this)["drop"].isObject()) return -1;
  const Json::Value& items = (*this)["drop"]["drop"];
  if (!items.isArray() || items.empty() || !items[0].isObject()) return -1;
  return intMember(items[0], "id");
}

RobPlayer PvEServerResponse::getGankOpponent() const {
  if (!isObject() || !isMember("targetRole")) throw std::logic_error("Cannot find targetRole in gank event");
  return RobPlayer((*this)["targetRole"]);
}

// The 0 for a missing reason matches none of the random-event values, so such a reply counts as an
// ordinary battle.
int PvEServerResponse::reason() const {
  if (!isObject() || !(*this)["fightMsg"].isObject()) return 0;
  return intMember((*this)["fightMsg"], "reason");
}

bool PvEServerResponse::isRandomEventBattle() const {
  int r = reason();
  return r == kAmbush || r == kFarm || r == kWorldGrassAmbush;
}

bool PvEServerResponse::isWorldGrassRandomEventBattle() const {
  return isRandomEventBattle() && reason() == kWorldGrassAmbush;
}

std::string PvEServerResponse::getRandomEventType() const {
  int r = reason();
  if (r == kAmbush || r == kWorldGrassAmbush) return "Gank";
  if (r == kFarm) return "Farm";
  // The thrown object is a std::string, which a handler for std::exception does not catch. Asking
  // isRandomEventBattle first avoids it.
  throw std::string("Cannot determine random event type");
}

int PvEServerResponse::getStarPoint() const { return isObject() ? intMember(*this, "starPoint") : 0; }

PvEServerResponse::SweepRewards PvEServerResponse::getSweepRewards() const {
  SweepRewards rewards;
  if (!isObject() || !(*this)["dropMap"].isObject()) return rewards;
  const Json::Value& dropMap = (*this)["dropMap"];
  for (const std::string& name : dropMap.getMemberNames()) {
    PvEServerResponse round;
    // Indexing the fresh null value turns it into an object and adds the member.
    round["drop"] = dropMap[name];
    // Numeric keys put round 10 after round 2, where the member names sort "10" before "2". Names
    // with the same number, such as "3" and "03", share a key and the later one replaces the
    // earlier.
    rewards[leadingInt(name)] = round;
  }
  return rewards;
}
