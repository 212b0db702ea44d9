#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "data/BossWarPrototype.h"
#include "engine/base/RefCounted.h"
#include "modes/boss/BossFightScore.h"

class JsonResponse;
class WebSocketDelegate;

// The world boss of one boss scene: sends its four channel requests, keeps the last state the server reported,
// counts the fight cooldown down every 0.1 s and tells the screens what changed by notifications. It also
// answers the schedule questions from the boss tables and the server clock. Neither the scheduler nor the
// push listener keeps it alive; a pending request or a delayed fight message does. Main thread only.
class DungeonModel : public engine::RefCounted {
 public:
  enum BossWarPowerType { PayGem = 0, PayItem = 1 };
  static constexpr std::size_t kMaxBattleMessages = 30;
  static constexpr float kMessageDelaySeconds = 5.0f;
  static constexpr float kCooldownTick = 0.1f;
  // Fight information with this code counts as success.
  static constexpr int kFightInfoAlsoSuccess = 842;

  // Autoreleased, its cooldown timer running.
  static DungeonModel* create(int bossSceneId);
  ~DungeonModel() override;

  void bossBaseSync();
  void bossFightInfo();
  void bossFight(int bossId);
  void bossWarPower(int type);
  void encourageWithGem() { bossWarPower(PayGem); }
  void encourageWithItem() { bossWarPower(PayItem); }
  void subscribeBossFightInfo();
  void unSubscribeBossFightInfo();

  void bossBaseSyncCB(WebSocketDelegate* delegate, JsonResponse* response);
  void bossFightInfoCB(WebSocketDelegate* delegate, JsonResponse* response);
  void bossFightCB(WebSocketDelegate* delegate, JsonResponse* response);
  void bossWarPowerCB(WebSocketDelegate* delegate, JsonResponse* response);

  void appendBattleMessage(const std::string& text);
  void updateBattleScore(const Json::Value& scores);
  void updateUserScore(const Json::Value& score);
  void updateFightCD(float dt);

  bool hasPassed(int pos) const;
  std::vector<std::string> getKillerNames(int pos) const;
  int getBossHp(int bossId) const;
  int getBossMaxHp(int bossId) const;
  bool isBossKilled(int bossId) const;
  bool dungeonFinished() const;
  bool inFightCD() const { return fightCD > 0; }
  // The position's row; nothing when the table has none.
  std::optional<BossWarPrototype> getBossProto(int pos) const;
  // Empty for a position without a row.
  std::string getName(int pos) const;
  std::string getDesc(int pos) const;
  bool hasEncourageAvailable() const;
  int getBaseDamageBonus() const;
  int getDamageBonusPercent() const;
  int getCostGem() const;
  int getCostItem() const;
  static int getMyGem();
  static int getMyItem();
  // A position without a row is closed and locked.
  bool isOpen(int pos) const;
  bool isLocked(int pos) const;
  // The smallest open, unlocked, unpassed position of the scene; 1 when there is none.
  int chooseDungeonPos() const;

  static bool isDungeonGrandOpened();
  static bool userCanAccessDungeon();
  static bool betweenBossStartAndEnd();
  // The daily start "hh:mm"; empty without the schedule row.
  static std::string getDungeonStartTimeStr();
  // Monday 1 .. Sunday 7, in local time.
  static int getWeekDayFrom(long long seconds);
  static std::string getWeekDayStr(int n);
  // The server clock in seconds.
  static long long nowSeconds();

  int bossSceneId = 0;
  int pos = 0;
  Json::Value fightResult;
  int levelBeforeFight = 0;
  int powerCount = 0;
  Json::Value baseInfo;
  Json::Value fightInfo;
  float fightCD = 0;
  std::deque<std::string> battleMessages;  // newest first
  std::vector<BossFightScore> battleScores;
  BossFightScore userScore;

 private:
  class Relay;
  DungeonModel() = default;
  void init(int scene);
  void send(const char* type, const Json::Value& data,
            void (DungeonModel::*handler)(WebSocketDelegate*, JsonResponse*));
  const Json::Value& positionInfo(int pos) const;
  const Json::Value& bossInfo(int bossId) const;

  engine::Retained<Relay> _relay;  // the timer's and the push listener's target
  bool _subscribed = false;
};
