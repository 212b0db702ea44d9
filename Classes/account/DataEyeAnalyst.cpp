/*
 * Turns game events into analytics calls. The login steps pass through takeStep, which reads one
 * process-wide funnel state: whether the installation is new, and which reports are still unsent.
 * onStart loads the stored flag and onEnterGameBegin clears it, which silences the funnel from
 * then on. Currency and item events bypass the funnel and are reported whenever they occur.
 */
#include "account/DataEyeAnalyst.h"

#include "base/StringUtil.h"
#include "data/User.h"
#include "data/ZonePrototype.h"
#include "engine/services/Settings.h"
#include "platform/DCAccount.h"
#include "platform/DCCoin.h"
#include "platform/DCEvent.h"
#include "platform/DCItem.h"
#include "runtime/GameManager.h"

namespace {

// Renaming this key would make existing installations count as new again.
const char kNewUserSetting[] = "torvik_newuser_flag";
const char kGems[] = "宝石";
const char kGold[] = "金币";
const char kItemKind[] = "道具";
const char kCardKind[] = "卡片";
const char kEquipKind[] = "装备";
const char kSkinKind[] = "皮肤";

// The funnel reports, each sent at most once per process.
enum Step {
  // The begin and the end of a step have separate entries, so sending one does not use up the
  // other.
  kZoneList,
  kPlatformLoginBegin,
  kPlatformLoginEnd,
  kLoginBegin,
  kLoginEnd,
  kSyncGameDataBegin,
  kSyncGameDataEnd,
  kSyncZoneDataBegin,
  kSyncZoneDataEnd,
  kLoadGameDataBegin,
  kLoadGameDataEnd,
  kEnterGameBegin,
  // Must stay last: it sizes the pending array.
  kStepCount
};

struct Funnel {
  // Holds until onStart has read the stored value.
  bool newUser = true;
  bool pending[kStepCount];
  Funnel() {
    for (bool& p : pending) p = true;
  }
};

Funnel& funnel() {
  static Funnel f;
  return f;
}

// True once for the step, and only while the installation is new.
bool takeStep(Step step) {
  Funnel& f = funnel();
  // A step asked for while the installation is not new keeps its pending flag. For a new one, the
  // first call for kLoginBegin returns true and a repeat after a failed login returns false.
  if (!f.newUser || !f.pending[step]) return false;
  f.pending[step] = false;
  return true;
}

void beginOnce(Step step, const char* event) {
  if (takeStep(step)) DCEvent::onEventBegin(event);
}

void endOnce(Step step, const char* event) {
  if (takeStep(step)) DCEvent::onEventEnd(event);
}

// Building a std::string from a null pointer is undefined, so a null reason becomes an empty text.
std::string textOf(const char* reason) { return reason ? reason : ""; }

}  // namespace

const char* DataEyeAnalyst::currencyName(int currency) {
  switch (currency) {
    case 1:
      return kGold;
    case 2:
      return kGems;
    case 150005:
      return "虚空精粹";
    case 150006:
      return "英勇奖章";
    default:
      return "未知";
  }
}

void DataEyeAnalyst::onStart(const char*) {
  Funnel& f = funnel();
  // A setting never stored reads as true, which is how a first run is recognised.
  f.newUser = engine::Settings::shared().getBool(kNewUserSetting, true);
  if (f.newUser) DCEvent::onEvent("Step_001");
}

void DataEyeAnalyst::onGetZoneList() {
  if (takeStep(kZoneList)) DCEvent::onEvent("Step_002");
}

void DataEyeAnalyst::onPlatformLoginBegin() { beginOnce(kPlatformLoginBegin, "Step_003"); }
void DataEyeAnalyst::onPlatformLoginSuccessed() { endOnce(kPlatformLoginEnd, "Step_003"); }
void DataEyeAnalyst::onLoginBegin() { beginOnce(kLoginBegin, "Step_004"); }
void DataEyeAnalyst::onLoginSuccessed() { endOnce(kLoginEnd, "Step_004"); }
void DataEyeAnalyst::onSyncGameDataStart() { beginOnce(kSyncGameDataBegin, "Step_005"); }
void DataEyeAnalyst::onSyncGameDataEnd() { endOnce(kSyncGameDataEnd, "Step_005"); }
void DataEyeAnalyst::onSyncZoneDataStart() { beginOnce(kSyncZoneDataBegin, "Step_006"); }
void DataEyeAnalyst::onSyncZoneDataEnd() { endOnce(kSyncZoneDataEnd, "Step_006"); }
void DataEyeAnalyst::onLoadGameDataStart() { beginOnce(kLoadGameDataBegin, "Step_007"); }
void DataEyeAnalyst::onLoadGameDataEnd() { endOnce(kLoadGameDataEnd, "Step_007"); }

void DataEyeAnalyst::onEnterGameBegin() {
  // Must be asked before newUser is cleared below, since takeStep refuses once it is false.
  if (!takeStep(kEnterGameBegin)) return;
  funnel().newUser = false;
  engine::Settings::shared().setBool(kNewUserSetting, false);
  // Written out before the event is sent, so a process killed right afterwards does not start as
  // new next time.
  engine::Settings::shared().flush();
  DCEvent::onEventBegin("Step_008");
}

void DataEyeAnalyst::onEnterGameSuccessed() {
  // Sent directly because endOnce would drop it: onEnterGameBegin has already cleared newUser.
  DCEvent::onEventEnd("Step_008");
  const User* user = User::Self();
  ZonePrototype zone;
  // The server name stays empty when the player's zone is not in the list.
  const std::string server = ZonePrototype::findByID(user->zoneId, zone) ? zone.serverIdName + zone.serverName : "";
  // The role id alone is not used as the account; cluster "c1", zone 3 and role 42 give "c1_3_42".
  const std::string account =
      GameManager::sharedGameManager()->getClusterId() + "_" + itostr(user->zoneId) + "_" + itostr(user->roleId);
  DCAccount::login(account, server);
  DCAccount::setLevel(user->level);
  // The player's coin field is reported as gems and the gold field as gold; the gain and loss
  // reports below use the same pairing.
  DCCoin::setCoinNum(user->coin, kGems);
  DCCoin::setCoinNum(user->gold, kGold);
}

void DataEyeAnalyst::onPlayLevelUp(int level) { DCAccount::setLevel(level); }

void DataEyeAnalyst::onLogout() { DCAccount::logout(); }

void DataEyeAnalyst::onGetGem(int amount, const char* reason) {
  // The last argument is the balance at the moment of this call, so it includes the gain only if
  // the caller has updated the player first.
  DCCoin::gain(textOf(reason), kGems, amount, User::Self()->coin);
}

void DataEyeAnalyst::onConsumeGem(int amount, const char* reason) {
  DCCoin::lost(textOf(reason), kGems, amount, User::Self()->coin);
}

void DataEyeAnalyst::onGetMoney(int amount, const char* reason) {
  DCCoin::gain(textOf(reason), kGold, amount, User::Self()->gold);
}

void DataEyeAnalyst::onConsumeMoney(int amount, const char* reason) {
  DCCoin::lost(textOf(reason), kGold, amount, User::Self()->gold);
}

void DataEyeAnalyst::onBuyItem(int itemId, int count, int price, int currency) {
  DCItem::buy(itostr(itemId), kItemKind, count, price, currencyName(currency), "");
}

void DataEyeAnalyst::onGetItem(int itemId, int count, const char* reason) {
  DCItem::get(itostr(itemId), kItemKind, count, textOf(reason));
}

void DataEyeAnalyst::onConsumeItem(int itemId, int count, const char* reason) {
  DCItem::consume(itostr(itemId), kItemKind, count, textOf(reason));
}

void DataEyeAnalyst::onGetCard(int cardId, int count, const char* reason) {
  DCItem::get(itostr(cardId), kCardKind, count, textOf(reason));
}

void DataEyeAnalyst::onConsumeCard(int cardId, int count, const char* reason) {
  DCItem::consume(itostr(cardId), kCardKind, count, textOf(reason));
}

void DataEyeAnalyst::onGetEquip(int equipId, int count, const char* reason) {
  DCItem::get(itostr(equipId), kEquipKind, count, textOf(reason));
}

void DataEyeAnalyst::onConsumeEquip(int equipId, int count, const char* reason) {
  DCItem::consume(itostr(equipId), kEquipKind, count, textOf(reason));
}

void DataEyeAnalyst::onGetSkin(int skinId, const char* reason) {
  // The event carries no count, so each call reports one skin.
  DCItem::get(itostr(skinId), kSkinKind, 1, textOf(reason));
}
