#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"
#include "shop/RankedPlayer.h"

// The competition rankings of the activities; here the grass ranking ("PublicServlet" type 1). A success keeps
// the rows and the player's own rank and wins and posts "QueryBushRanks"; a failure posts "QueryBushRanksFailed"
// with the text. Main thread only.
class RankCompetitionModel final : public GameHttpObjectDelegate {
 public:
  static constexpr const char* kBushTag = "QueryBushRanks";

  static std::shared_ptr<RankCompetitionModel> make();

  void queryBushRanks();
  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

  const std::vector<RankedPlayer>& bushRanking() const { return _bushRanking; }
  int bushRank() const { return _bushRank; }
  int bushWin() const { return _bushWin; }

 private:
  engine::Retained<GameHttpObject> _http;
  std::vector<RankedPlayer> _bushRanking;
  int _bushRank = 0;
  int _bushWin = 0;
};
