/*
 * Holds the state of the world boss mode for one boss scene: it sends the requests, stores what
 * the server answers and derives the screens' values from that and the prototype tables. Every
 * request goes through send with a member function as its callback, which stores the reply and
 * then posts a notification, so a listener reads the getters after the post. Fight pushes enter by
 * the same callback as fight information replies, by way of a relay that holds the model weakly.
 * Questions about positions rest on the bossBaseSync answer and those about bosses on the fight
 * information; before these arrive, lookups give the null value and the getters their defaults.
 */
#include "modes/boss/DungeonModel.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <json/writer.h>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "data/BossBasePrototype.h"
#include "data/DBTableBase.h"
#include "data/Item.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Log.h"
#include "engine/scene/Timers.h"
#include "engine/services/Notifier.h"
#include "modes/ModeMessages.h"
#include "modes/ModeRequest.h"
#include "net/HttpHost.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameEventManager.h"
#include "runtime/SpentBalances.h"

namespace {

const char kTag[] = "game";
const char kCooldownKey[] = "DungeonModel.cooldown";
const char kMessageKey[] = "DungeonModel.message";
const char kEncourageReason[] = "世界首领鼓舞";

// Looking up a key in a JSON value that is neither object nor null is an error in jsoncpp, so such
// values give the null value instead. This lets lookups be chained without a test at each step.
// The result refers into the given object and lives no longer than it.
const Json::Value& member(const Json::Value& object, const char* key) {
  return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

// The first element of an array member whose key equals the value; the null value when none does.
const Json::Value& findBy(const Json::Value& object, const char* list, const char* key, int value) {
  const Json::Value& elements = member(object, list);
  if (!elements.isArray()) return Json::Value::nullSingleton();
  for (const Json::Value& e : elements)
    if (e.isObject() && readJsonValue(key, e, 0) == value) return e;
  return Json::Value::nullSingleton();
}

// Failure notifications carry the error text as a boxed string; without a text the payload is
// null.
void post(const char* name, const std::string* text = nullptr) {
  engine::Notifier::shared().post(name, text ? engine::BoxedString::create(*text) : nullptr);
}

// The opening hours, minimum level and grand opening all come from row 1. It may be missing, so
// callers test for null and then treat the mode as closed.
const BossBasePrototype* scheduleRow() { return DBTableBase<BossBasePrototype, int>::findByID(1); }

// A local "%Y-%m-%d-%H:%M:%S" text as seconds, daylight saving off; -1 when it is not one.
long long parseLocal(const std::string& text) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d-%H:%M:%S", &tm);
  // The whole text must be used up: "20:00:00x" after the date part is refused just like a text
  // that does not parse.
  if (!end || *end != '\0') return -1;
  tm.tm_isdst = 0;
  return static_cast<long long>(std::mktime(&tm));
}

}  // namespace

// What the scheduler and the push listener hold instead of the model, so that neither keeps it alive.
class DungeonModel::Relay : public engine::RefCounted {
 public:
  explicit Relay(DungeonModel* model) : _model(model) {}
  void onPush(WebSocketDelegate* delegate, JsonResponse* response) {
    // The weak reference gives null once the model is gone, so a late push or tick is dropped.
    if (DungeonModel* model = _model.get()) model->bossFightInfoCB(delegate, response);
  }
  void tick(float dt) {
    if (DungeonModel* model = _model.get()) model->updateFightCD(dt);
  }

 private:
  engine::WeakRef<DungeonModel> _model;
};

DungeonModel* DungeonModel::create(int bossSceneId) {
  auto* model = new DungeonModel();
  model->init(bossSceneId);
  // The caller receives no reference of its own and must retain the model to keep it, as the
  // scenes do with their Retained member.
  model->autorelease();
  return model;
}

void DungeonModel::init(int scene) {
  bossSceneId = scene;
  // The new object starts with one reference and the handle adds a second; the release below
  // leaves just the handle's.
  _relay = engine::Retained<Relay>(new Relay(this));
  _relay->release();  // the retained handle holds the one reference
  Relay* relay = _relay.get();
  // The lambda holds a bare pointer to the relay, so the timer has to be cancelled before the
  // relay dies. The destructor does this while _relay is still alive.
  engine::Timers::shared().schedule(relay, kCooldownKey, kCooldownTick, [relay](float dt) { relay->tick(dt); });
}

DungeonModel::~DungeonModel() {
  unSubscribeBossFightInfo();
  if (_relay) engine::Timers::shared().cancelAll(_relay.get());
}

void DungeonModel::send(const char* type, const Json::Value& data,
                        void (DungeonModel::*handler)(WebSocketDelegate*, JsonResponse*)) {
  JsonRequest* request = makeModeRequest(type, data);
  request->setResponseCallback(this, handler);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void DungeonModel::bossBaseSync() {
  Json::Value data(Json::objectValue);
  data["boss_scene_id"] = bossSceneId;
  send(mode_message::kBossBaseSync, data, &DungeonModel::bossBaseSyncCB);
}

void DungeonModel::bossFightInfo() {
  Json::Value data(Json::objectValue);
  data["boss_scene_id"] = bossSceneId;
  // The position is read at the moment of sending, so pos must be set before this call; bossFight
  // uses it the same way.
  data["index"] = pos;
  send(mode_message::kBossFightInfo, data, &DungeonModel::bossFightInfoCB);
}

void DungeonModel::bossFight(int bossId) {
  // The reply overwrites the player's data in bossFightCB, so the level from before the fight has
  // to be noted now for a later comparison.
  levelBeforeFight = User::Self()->level;
  Json::Value data(Json::objectValue);
  data["boss_scene_id"] = bossSceneId;
  data["index"] = pos;
  data["boss_id"] = bossId;
  send(mode_message::kBossFight, data, &DungeonModel::bossFightCB);
}

void DungeonModel::bossWarPower(int type) {
  Json::Value data(Json::objectValue);
  data["power_type"] = type;
  send(mode_message::kBossWarPower, data, &DungeonModel::bossWarPowerCB);
}

void DungeonModel::subscribeBossFightInfo() {
  // The flag makes repeated calls harmless and keeps listen and unlisten paired, with the same
  // relay and method in both.
  if (_subscribed) return;
  _subscribed = true;
  WebSocketDelegate::share()->listen(mode_message::kBossFightInfoPush, _relay.get(), &Relay::onPush);
}

void DungeonModel::unSubscribeBossFightInfo() {
  if (!_subscribed) return;
  _subscribed = false;
  WebSocketDelegate::share()->unlisten(mode_message::kBossFightInfoPush, _relay.get(), &Relay::onPush);
}

void DungeonModel::bossBaseSyncCB(WebSocketDelegate*, JsonResponse* response) {
  // A null response counts as a failure with an empty text. The base information from an earlier
  // sync is kept in that case.
  if (!response || response->getErrCode() != 0) {
    const std::string text = response ? response->getErrMsg() : std::string();
    post(notification::kBossBaseSyncFailed, &text);
    return;
  }
  baseInfo = response->getData();
  jsonToInt(member(baseInfo, "power_count"), powerCount);
  post(notification::kBossBaseSynced);
}

void DungeonModel::bossFightInfoCB(WebSocketDelegate*, JsonResponse* response) {
  // A missing response is turned into the closed code so that the test below rejects it. That code
  // must stay different from 0 and kFightInfoAlsoSuccess, because the response is used without a
  // null check afterwards.
  const int code = response ? response->getErrCode() : WebSocketDelegate::kClosed;
  if (code != 0 && code != kFightInfoAlsoSuccess) {
    const std::string text = response ? response->getErrMsg() : std::string();
    post(notification::kBossFightInfoGotFailed, &text);
    return;
  }
  const Json::Value data = response->getData();
  // A push may carry only part of the data, such as a message or scores. The stored bosses are
  // replaced only when a boss list is present, so their hit points survive the other pushes.
  if (data.isObject() && data.isMember("boss_fight_msg")) fightInfo = data;
  int cd = 0;
  // Without a readable cooldown in the data, the running countdown goes on undisturbed.
  if (jsonToNumber(member(data, "fight_cd"), cd)) fightCD = static_cast<float>(cd);
  const Json::Value& message = member(data, "fight_message");
  if (message.isString()) {
    // The captured handle keeps the model alive for as long as the delayed callback exists, even
    // when the screen has closed meanwhile.
    engine::Retained<DungeonModel> self(this);
    const std::string text = message.asString();
    CallbackHelper* later = CallbackHelper::create([self, text] {
      self->appendBattleMessage(text);
      // Listeners hear twice about data with a message: at once for scores and bosses, and again
      // after the delay, when the message has joined the list.
      post(notification::kBossFightInfoGot);
    });
    engine::Timers::shared().once(later, kMessageKey, kMessageDelaySeconds, [later](float) { later->run(); });
  }
  if (member(data, "boss_score").isArray()) updateBattleScore(data["boss_score"]);
  if (member(data, "user_score").isObject()) updateUserScore(data["user_score"]);
  jsonToInt(member(data, "power_count"), powerCount);
  post(notification::kBossFightInfoGot);
}

void DungeonModel::bossFightCB(WebSocketDelegate*, JsonResponse* response) {
  if (!response || response->getErrCode() != 0) {
    const std::string text = response ? response->getErrMsg() : std::string();
    post(notification::kBossFightFailed, &text);
    return;
  }
  const Json::Value& data = response->getData();
  // The player and the result are stored before the post, so a listener that opens the battle at
  // once finds both up to date.
  User::Self()->LoadFromJson(data);
  fightResult = data;
  double cd = 0;
  jsonToNumber(member(data, "fight_cd"), cd);
  fightCD = static_cast<float>(cd);
  post(notification::kBossFightGot);
}

void DungeonModel::bossWarPowerCB(WebSocketDelegate*, JsonResponse* response) {
  if (!response || response->getErrCode() != 0) {
    const std::string text = response ? response->getErrMsg() : std::string();
    post(notification::kEncourageFailed, &text);
    return;
  }
  const Json::Value& data = response->getData();
  engine::Log::logf(engine::LogLevel::Debug, kTag, "encouragement reply %s", data.toStyledString().c_str());
  jsonToInt(member(data, "power_count"), powerCount);
  // The new balances go the way every reply's player state goes, so the spend is seen and views refresh.
  Json::Value state = spentBalances(data, WorldParPrototype::shared().bosswaradditem);
  if (!state.empty()) {
    // checkUserData must run before LoadFromJson, while the player object still holds the old
    // balances; after the load there would be no difference to see.
    GameEventManager::shared()->checkUserData(state, kEncourageReason);
    User::Self()->LoadFromJson(state);
    engine::Notifier::shared().post(notification::kRoleUpdated);
  }
  post(notification::kEncouraged);
}

void DungeonModel::appendBattleMessage(const std::string& text) {
  // The newest message stands first. Each call adds one, so dropping one from the back is enough
  // to stay within kMaxBattleMessages.
  battleMessages.push_front(text);
  if (battleMessages.size() > kMaxBattleMessages) battleMessages.pop_back();
}

void DungeonModel::updateBattleScore(const Json::Value& scores) {
  // The ranking is replaced as a whole, not merged, so players absent from the new list disappear.
  battleScores.clear();
  for (const Json::Value& e : scores) {
    BossFightScore s;
    s.rank = readJsonValue("rank", e, 0);
    s.name = readJsonValue("name", e, std::string());
    s.score = readJsonValue("score", e, 0);
    battleScores.push_back(s);
  }
  // The stable sort leaves entries that compare equal in the order the server sent them.
  std::stable_sort(battleScores.begin(), battleScores.end());
}

void DungeonModel::updateUserScore(const Json::Value& score) {
  userScore.rank = readJsonValue("rank", score, 0);
  userScore.name = readJsonValue("name", score, std::string());
  userScore.score = readJsonValue("score", score, 0);
}

void DungeonModel::updateFightCD(float dt) {
  const float old = fightCD;
  if (fightCD > 0) fightCD -= dt;
  if (fightCD < 0) fightCD = 0;
  // Posts once per whole second instead of on every tick: 5.02 to 4.97 changes the whole part and
  // posts, 5.50 to 5.45 does not. The first condition catches the end, where 0.03 becomes 0 and
  // both whole parts are 0. At rest on 0 nothing is posted.
  if ((old != 0 && fightCD == 0) || std::trunc(old) != std::trunc(fightCD)) post(notification::kFightCdUpdate);
}

// The reference points into baseInfo and must not be kept across the next sync, which replaces
// that value.
const Json::Value& DungeonModel::positionInfo(int p) const { return findBy(baseInfo, "boss_info", "index", p); }

const Json::Value& DungeonModel::bossInfo(int bossId) const {
  return findBy(fightInfo, "boss_fight_msg", "boss_id", bossId);
}

// An unknown position reads as status 0 and so counts as not passed. Here 1 means done, whereas a
// boss is dead at status 0.
bool DungeonModel::hasPassed(int p) const { return readJsonValue("status", positionInfo(p), 0) == 1; }

std::vector<std::string> DungeonModel::getKillerNames(int p) const {
  std::vector<std::string> names;
  const Json::Value& kills = member(positionInfo(p), "boss_kill");
  if (!kills.isArray()) return names;
  // A kill without a name adds an empty string, so the names keep the places of the kills in the
  // list.
  for (const Json::Value& k : kills) names.push_back(readJsonValue("final_kill", k, std::string()));
  return names;
}

int DungeonModel::getBossHp(int bossId) const { return readJsonValue("boss_hp", bossInfo(bossId), 0); }

int DungeonModel::getBossMaxHp(int bossId) const { return readJsonValue("boss_max_hp", bossInfo(bossId), 0); }

bool DungeonModel::isBossKilled(int bossId) const {
  const Json::Value& status = member(bossInfo(bossId), "status");
  // Zero means killed, so a default of 0 would make an unknown boss look dead. The type test
  // prevents that: a missing status is the null value, which is not integral.
  return status.isIntegral() && status.asLargestInt() == 0;
}

bool DungeonModel::dungeonFinished() const {
  const Json::Value& bosses = member(fightInfo, "boss_fight_msg");
  // Without a boss list the fight is not finished. With one, a single boss whose status is missing
  // or not 0 is enough for false, and an empty list gives true.
  if (!bosses.isArray()) return false;
  for (const Json::Value& b : bosses) {
    const Json::Value& status = member(b, "status");
    if (!(status.isIntegral() && status.asLargestInt() == 0)) return false;
  }
  return true;
}

std::optional<BossWarPrototype> DungeonModel::getBossProto(int p) const {
  try {
    return BossWarPrototype::find(bossSceneId, p);
  } catch (const std::logic_error&) {
    // A failed lookup becomes an empty optional, so callers handle a missing row by a test and not
    // by an exception.
    return std::nullopt;
  }
}

std::string DungeonModel::getName(int p) const {
  std::optional<BossWarPrototype> row = getBossProto(p);
  return row ? localizedString(row->dungeonname) : std::string();
}

std::string DungeonModel::getDesc(int p) const {
  std::optional<BossWarPrototype> row = getBossProto(p);
  return row ? localizedString(row->dungeondescription) : std::string();
}

// With a limit of 10, a count of 9 still allows one more purchase and 10 allows none.
bool DungeonModel::hasEncourageAvailable() const { return powerCount < WorldParPrototype::shared().bosswaraddtimes; }

int DungeonModel::getBaseDamageBonus() const { return WorldParPrototype::shared().bosswaraddeffect; }

// The bonus grows by the same step with each purchase: an effect of 5 bought 3 times gives 15.
int DungeonModel::getDamageBonusPercent() const { return WorldParPrototype::shared().bosswaraddeffect * powerCount; }

int DungeonModel::getCostGem() const { return WorldParPrototype::shared().bosswaraddprice; }

int DungeonModel::getCostItem() const { return WorldParPrototype::shared().bosswaradditemnumber; }

int DungeonModel::getMyGem() { return User::Self()->coin; }

int DungeonModel::getMyItem() {
  return User::Self()->getItemByProtoID(WorldParPrototype::shared().bosswaradditem).itemNum;
}

bool DungeonModel::isOpen(int p) const {
  std::optional<BossWarPrototype> row = getBossProto(p);
  // The start day is a lower limit within the week, not the only day. A position with start day 3
  // opens on Wednesday and can be entered through Sunday, which counts as 7, each day only within
  // the opening hours.
  return row && row->starttime <= getWeekDayFrom(nowSeconds()) && betweenBossStartAndEnd();
}

bool DungeonModel::isLocked(int p) const {
  std::optional<BossWarPrototype> row = getBossProto(p);
  // A preIndex of 0 means there is no predecessor to pass. A position without a row is locked.
  return !row || (row->preIndex != 0 && !hasPassed(row->preIndex));
}

int DungeonModel::chooseDungeonPos() const {
  int best = 0;
  for (const auto& [id, row] : DBTableBase<BossWarPrototype, int>::getDBTableInstance()) {
    if (row.team != bossSceneId) continue;
    if (!isOpen(row.index) || isLocked(row.index) || hasPassed(row.index)) continue;
    // Takes the lowest position that can be entered now, whatever the order of the table: with 1
    // passed and 2 and 3 available the result is 2. best stays 0 while none is found, and then
    // position 1 is the fallback.
    if (best == 0 || row.index < best) best = row.index;
  }
  return best == 0 ? 1 : best;
}

// The server clock counts milliseconds; the calendar functions here need seconds.
long long DungeonModel::nowSeconds() { return HttpHost::Host()->getServerTime() / 1000; }

bool DungeonModel::isDungeonGrandOpened() {
  const BossBasePrototype* row = scheduleRow();
  // Widened before multiplying, since a timestamp in milliseconds does not fit into 32 bits.
  return row && HttpHost::Host()->getServerTime() >= static_cast<long long>(row->grandOpenTimestamp()) * 1000;
}

bool DungeonModel::userCanAccessDungeon() {
  const BossBasePrototype* row = scheduleRow();
  return row && User::Self()->level >= row->minrolelv;
}

bool DungeonModel::betweenBossStartAndEnd() {
  const BossBasePrototype* row = scheduleRow();
  if (!row) return false;
  const std::time_t now = static_cast<std::time_t>(nowSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  char prefix[32];
  std::strftime(prefix, sizeof prefix, "%Y-%m-%d-", &local);
  // Today's date is put before both clock times, so the window lies within one local day and
  // endtime must be the later of the two. Both texts need hours, minutes and seconds.
  const long long start = parseLocal(prefix + row->begintime);
  const long long end = parseLocal(prefix + row->endtime);
  // Both ends belong to the window. A time that cannot be parsed is -1 and keeps the mode closed.
  return start >= 0 && end >= 0 && start <= now && now <= end;
}

std::string DungeonModel::getDungeonStartTimeStr() {
  const BossBasePrototype* row = scheduleRow();
  if (!row) return std::string();
  // Cuts off the seconds, so "20:30:00" is shown as "20:30". A text without a colon is returned
  // whole.
  const std::size_t cut = row->begintime.rfind(':');
  return cut == std::string::npos ? row->begintime : row->begintime.substr(0, cut);
}

int DungeonModel::getWeekDayFrom(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  // The C library numbers Sunday 0. As 7 it ends the week, which the comparison with the start day
  // in isOpen relies on.
  return local.tm_wday == 0 ? 7 : local.tm_wday;
}

std::string DungeonModel::getWeekDayStr(int n) {
  static const char* const kNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
  // Accepts Sunday as 0 or as 7, and the added 7 keeps negative numbers inside the table: -1
  // becomes 6, Saturday.
  return kNames[((n % 7) + 7) % 7];
}
