#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"
#include "shop/RankedPlayer.h"

// The competition rankings: arena rank and level ("ActivityServlet" 2 and 1) with their reward claims (4 and 3),
// and the grass ranking ("PublicServlet" 1). Each success posts the request's tag; each failure posts the tag
// followed by "Failed" with the text, and keeps the lists as they were. Main thread only.
class RankCompetitionModel final : public GameHttpObjectDelegate {
 public:
  static constexpr const char* kBushTag = "QueryBushRanks";
  static constexpr const char* kArenaTag = "QueryArenaRanks";
  static constexpr const char* kLevelTag = "QueryLevelRanks";
  static constexpr const char* kArenaRewardTag = "ArenaRankReward";
  static constexpr const char* kLevelRewardTag = "LevelRankReward";
  static constexpr const char* kArenaRewardReason = "天梯赛排名活动";
  static constexpr const char* kLevelRewardReason = "冲级排名活动";

  static std::shared_ptr<RankCompetitionModel> make();

  void queryLevelRanks();
  void queryArenaRanks();
  void getLevelRankReward();
  void getArenaRankReward();
  void queryBushRanks();
  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

  // The player's 1-based place in the list; 0 without an own row.
  int arenaRank() const { return rankIn(_arenaRanking); }
  int levelRank() const { return rankIn(_levelRanking); }
  // The player's own row is listed and its reward is not taken.
  bool hasArenaRankReward() const { return hasRewardIn(_arenaRanking); }
  bool hasLevelRankReward() const { return hasRewardIn(_levelRanking); }

  const std::vector<RankedPlayer>& arenaRanking() const { return _arenaRanking; }
  const std::vector<RankedPlayer>& levelRanking() const { return _levelRanking; }
  const std::vector<RankedPlayer>& bushRanking() const { return _bushRanking; }
  // Null until a claim succeeds.
  const Json::Value& lastArenaReward() const { return _lastArenaReward; }
  const Json::Value& lastLevelReward() const { return _lastLevelReward; }
  int bushRank() const { return _bushRank; }
  int bushWin() const { return _bushWin; }

 private:
  static int rankIn(const std::vector<RankedPlayer>& rows);
  static bool hasRewardIn(const std::vector<RankedPlayer>& rows);
  static void readRows(const Json::Value& reply, std::vector<RankedPlayer>& rows);
  void onReward(const Json::Value& reply, const char* reason, Json::Value& last, std::vector<RankedPlayer>& rows);

  engine::Retained<GameHttpObject> _http;
  std::vector<RankedPlayer> _arenaRanking;
  std::vector<RankedPlayer> _levelRanking;
  std::vector<RankedPlayer> _bushRanking;
  Json::Value _lastArenaReward;
  Json::Value _lastLevelReward;
  int _bushRank = 0;
  int _bushWin = 0;
};
