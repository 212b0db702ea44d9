/*
 * Passes game events on to a list of owned listeners and works out some of those events itself.
 * checkUserData() compares a reply with the data the player holds and turns the differences into
 * events such as gained items or spent gems. It has to run before the reply is merged into that
 * data, or the differences would be gone. Held objects are looked up by unique id, while the
 * events carry table ids.
 */
#include "runtime/GameEventManager.h"

#include <utility>

#include "data/Card.h"
#include "data/Equip.h"
#include "data/Item.h"
#include "data/SkinBag.h"
#include "data/User.h"

namespace {

// An element's integer member; 0 when absent or of another type.
int intOf(const Json::Value& element, const char* key) {
  // A const lookup of a missing key gives a null value and adds nothing to the reply.
  const Json::Value& v = element[key];
  return v.isInt() ? v.asInt() : 0;
}

// The values of "modifyType"; an element with another value, or none, causes no event.
constexpr int kAddOrReplace = 1;
constexpr int kRemove = 2;

}  // namespace

GameEventManager* GameEventManager::shared() {
  static GameEventManager bus;
  return &bus;
}

GameEventManager::~GameEventManager() {
  // The bus owns what was added, so a pointer must be in the list once only and must not be
  // deleted elsewhere.
  for (GameEventListener* listener : _listeners) delete listener;
}

void GameEventManager::addListenner(GameEventListener* listener) {
  if (listener) _listeners.push_back(listener);
}

// Empties the list as it hands it over; from then on the caller has to delete the listeners.
std::vector<GameEventListener*> GameEventManager::takeListeners() { return std::exchange(_listeners, {}); }

// Calls one event on the listeners in the order they were added. Args is deduced from the event
// and from the values, so both must have exactly the same types. The call is virtual and reaches
// each listener's override.
template <class... Args>
void GameEventManager::forward(void (GameEventListener::*event)(Args...), Args... args) {
  // A listener added from inside an event hears the next one only.
  std::vector<GameEventListener*> snapshot = _listeners;
  // The snapshot copies pointers only: a listener must stay alive until the loop ends, even if an
  // event takes it off the list.
  for (GameEventListener* listener : snapshot) (listener->*event)(args...);
}

void GameEventManager::onStart(const char* channel) { forward(&GameEventListener::onStart, channel); }
void GameEventManager::onGetZoneList() { forward(&GameEventListener::onGetZoneList); }
void GameEventManager::onSyncGameDataStart() { forward(&GameEventListener::onSyncGameDataStart); }
void GameEventManager::onSyncGameDataEnd() { forward(&GameEventListener::onSyncGameDataEnd); }
void GameEventManager::onSyncZoneDataStart() { forward(&GameEventListener::onSyncZoneDataStart); }
void GameEventManager::onSyncZoneDataEnd() { forward(&GameEventListener::onSyncZoneDataEnd); }
void GameEventManager::onLoadGameDataStart() { forward(&GameEventListener::onLoadGameDataStart); }
void GameEventManager::onLoadGameDataEnd() { forward(&GameEventListener::onLoadGameDataEnd); }
void GameEventManager::onPlatformLoginBegin() { forward(&GameEventListener::onPlatformLoginBegin); }
void GameEventManager::onPlatformLoginSuccessed() { forward(&GameEventListener::onPlatformLoginSuccessed); }
void GameEventManager::onLoginBegin() { forward(&GameEventListener::onLoginBegin); }
void GameEventManager::onLoginSuccessed() { forward(&GameEventListener::onLoginSuccessed); }
void GameEventManager::onEnterGameBegin() { forward(&GameEventListener::onEnterGameBegin); }
void GameEventManager::onEnterGameSuccessed() { forward(&GameEventListener::onEnterGameSuccessed); }
void GameEventManager::onLogout() { forward(&GameEventListener::onLogout); }
void GameEventManager::onPlayLevelUp(int level) { forward(&GameEventListener::onPlayLevelUp, level); }
void GameEventManager::onBuyItem(int itemId, int count, int price, int currency) {
  forward(&GameEventListener::onBuyItem, itemId, count, price, currency);
}
void GameEventManager::onGetItem(int itemId, int count, const char* reason) {
  forward(&GameEventListener::onGetItem, itemId, count, reason);
}
void GameEventManager::onConsumeItem(int itemId, int count, const char* reason) {
  forward(&GameEventListener::onConsumeItem, itemId, count, reason);
}
void GameEventManager::onGetCard(int cardId, int count, const char* reason) {
  forward(&GameEventListener::onGetCard, cardId, count, reason);
}
void GameEventManager::onConsumeCard(int cardId, int count, const char* reason) {
  forward(&GameEventListener::onConsumeCard, cardId, count, reason);
}
void GameEventManager::onGetEquip(int equipId, int count, const char* reason) {
  forward(&GameEventListener::onGetEquip, equipId, count, reason);
}
void GameEventManager::onConsumeEquip(int equipId, int count, const char* reason) {
  forward(&GameEventListener::onConsumeEquip, equipId, count, reason);
}
void GameEventManager::onGetSkin(int skinId, const char* reason) {
  forward(&GameEventListener::onGetSkin, skinId, reason);
}
void GameEventManager::onGetGem(int amount, const char* reason) {
  forward(&GameEventListener::onGetGem, amount, reason);
}
void GameEventManager::onConsumeGem(int amount, const char* reason) {
  forward(&GameEventListener::onConsumeGem, amount, reason);
}
void GameEventManager::onGetMoney(int amount, const char* reason) {
  forward(&GameEventListener::onGetMoney, amount, reason);
}
void GameEventManager::onConsumeMoney(int amount, const char* reason) {
  forward(&GameEventListener::onConsumeMoney, amount, reason);
}

// Looks at each section by itself: one that is missing or of the wrong type is skipped and the
// rest are still compared.
void GameEventManager::checkUserData(const Json::Value& reply, const char* reason) {
  if (!reply.isObject()) return;
  if (reply["role"].isObject()) diffRole(reply["role"], reason);
  if (reply["item"].isArray()) diffItems(reply["item"], reason);
  if (reply["card"].isArray()) diffCards(reply["card"], reason);
  if (reply["skin"].isArray()) diffSkins(reply["skin"], reason);
  if (reply["equip"].isArray()) diffEquips(reply["equip"], reason);
}

void GameEventManager::diffRole(const Json::Value& role, const char* reason) {
  const User& user = *User::Self();
  // The merge keeps a value the role leaves out, so only the values it carries can have changed.
  if (role["level"].isInt()) {
    int level = role["level"].asInt();
    // A held level of 0 or less gives no event. From 3 to 5 there is one event, with level 5.
    if (user.level > 0 && user.level < level) onPlayLevelUp(level);
  }
  if (role["coin"].isInt()) {
    int coin = role["coin"].asInt();
    // At most one of the two events fires: 100 held and 130 in the reply is a gain of 30, 100 and
    // 80 a cost of 20, and equal values give none.
    if (coin > user.coin) onGetGem(coin - user.coin, reason);
    if (coin < user.coin) onConsumeGem(user.coin - coin, reason);
  }
  if (role["gold"].isInt()) {
    int gold = role["gold"].asInt();
    if (gold > user.gold) onGetMoney(gold - user.gold, reason);
    if (gold < user.gold) onConsumeMoney(user.gold - gold, reason);
  }
}

void GameEventManager::diffItems(const Json::Value& items, const char* reason) {
  const User& user = *User::Self();
  for (const Json::Value& element : items) {
    if (!element.isObject()) continue;
    const Item& held = user.getItemByUID(intOf(element, "id"));
    switch (intOf(element, "modifyType")) {
      case kAddOrReplace: {
        // A stack not held counts as 0, so all of it is a gain. Held 5 and now 8 reports 3 gained;
        // held 5 and now 2 reports 3 consumed.
        int before = held.isNull() ? 0 : held.itemNum;
        int after = intOf(element, "itemNum");
        if (after > before) onGetItem(intOf(element, "itemId"), after - before, reason);
        if (after < before) onConsumeItem(held.itemId, before - after, reason);
        break;
      }
      case kRemove:
        // Removing a stack the player does not hold consumes nothing.
        if (!held.isNull()) onConsumeItem(held.itemId, held.itemNum, reason);
        break;
      default:
        break;
    }
  }
}

void GameEventManager::diffCards(const Json::Value& cards, const char* reason) {
  const User& user = *User::Self();
  for (const Json::Value& element : cards) {
    if (!element.isObject()) continue;
    const Card& held = user.getCardByUID(intOf(element, "id"));
    switch (intOf(element, "modifyType")) {
      case kAddOrReplace: {
        int num = intOf(element, "num");
        if (held.isNull()) {
          // A new card without a positive number counts as one.
          onGetCard(intOf(element, "cardId"), num > 0 ? num : 1, reason);
        } else if (held.isSoul()) {
          // Only soul cards are compared by number here; for another held card a change causes no
          // event. Held 10 and now 4 reports 6 consumed.
          if (num > held.num) onGetCard(intOf(element, "cardId"), num - held.num, reason);
          if (num < held.num) onConsumeCard(intOf(element, "cardId"), held.num - num, reason);
        }
        break;
      }
      case kRemove:
        // A removal is reported with a count of 1 and the id of the held card.
        if (!held.isNull()) onConsumeCard(held.cardId, 1, reason);
        break;
      default:
        break;
    }
  }
}

void GameEventManager::diffSkins(const Json::Value& skins, const char* reason) {
  for (const Json::Value& element : skins) {
    // Removals are passed over, as there is no event for losing a skin.
    if (!element.isObject() || intOf(element, "modifyType") != kAddOrReplace) continue;
    int skinId = intOf(element, "skinId");
    // A skin already in the bag is not reported again.
    if (!SkinBag::Self()->hasSkin(intOf(element, "cardId"), skinId)) onGetSkin(skinId, reason);
  }
}

void GameEventManager::diffEquips(const Json::Value& equips, const char* reason) {
  const User& user = *User::Self();
  for (const Json::Value& element : equips) {
    if (!element.isObject()) continue;
    const Equip& held = user.getEquipByDBId(intOf(element, "id"));
    switch (intOf(element, "modifyType")) {
      case kAddOrReplace:
        // An equip has no number to compare, so only one not yet held is reported.
        if (held.isNull()) {
          int equipId = element["equipId"].isInt() ? element["equipId"].asInt() : held.equipId;
          onGetEquip(equipId, 1, reason);
        }
        break;
      case kRemove:
        if (!held.isNull()) onConsumeEquip(held.equipId, 1, reason);
        break;
      default:
        break;
    }
  }
}
