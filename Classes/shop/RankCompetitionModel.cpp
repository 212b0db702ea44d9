/*
 * Sends the ranking queries and reward claims, each under its own tag, and uses that tag to sort
 * the answers into the arena, level and bush data. An answer is stored first and its tag posted
 * last, so a listener already reads the new state. The player's arena and level places and open
 * rewards are not stored but computed from the lists at each call, so marking the own row is
 * enough to close a claim.
 */
#include "shop/RankCompetitionModel.h"

#include "base/GameNames.h"
#include "data/ReadJsonValue.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/services/Notifier.h"
#include "runtime/GameEventManager.h"

// Two steps, because the request object is created from the shared pointer to the finished model.
// A model built in another way has no `_http`, and its queries must not be called.
std::shared_ptr<RankCompetitionModel> RankCompetitionModel::make() {
  auto model = std::make_shared<RankCompetitionModel>();
  model->_http = GameHttpObject::create(model);
  return model;
}

void RankCompetitionModel::queryLevelRanks() { _http->send(servlet::kActivityServlet, kLevelTag, "data={\"type\":1}"); }

void RankCompetitionModel::queryArenaRanks() { _http->send(servlet::kActivityServlet, kArenaTag, "data={\"type\":2}"); }

void RankCompetitionModel::getLevelRankReward() {
  _http->send(servlet::kActivityServlet, kLevelRewardTag, "data={\"type\":3}");
}

void RankCompetitionModel::getArenaRankReward() {
  _http->send(servlet::kActivityServlet, kArenaRewardTag, "data={\"type\":4}");
}

void RankCompetitionModel::queryBushRanks() { _http->send(servlet::kPublicServlet, kBushTag, "data={\"type\":1}"); }

// The place is the position in the list, not the row's `arenaRank`: an own row at index 2 gives 3.
// It therefore relies on the order the server sent, and the first match wins.
int RankCompetitionModel::rankIn(const std::vector<RankedPlayer>& rows) {
  const int self = User::Self()->roleId;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].roleId == self) return static_cast<int>(i) + 1;
  return 0;
}

bool RankCompetitionModel::hasRewardIn(const std::vector<RankedPlayer>& rows) {
  const int rank = rankIn(rows);
  // The rank test must come first, as rank 0 would index before the first row. A row sent without
  // a status reads as 0 and counts as not taken.
  return rank > 0 && rows[static_cast<std::size_t>(rank - 1)].status == 0;
}

// The old rows are dropped in any case, so a successful answer without a "rank_info" array leaves
// an empty list.
void RankCompetitionModel::readRows(const Json::Value& reply, std::vector<RankedPlayer>& rows) {
  rows.clear();
  const Json::Value& list = reply.isObject() ? reply["rank_info"] : Json::Value::nullSingleton();
  if (list.isArray())
    for (const Json::Value& row : list) rows.push_back(RankedPlayer::fromJson(row));
}

void RankCompetitionModel::onReward(const Json::Value& reply, const char* reason, Json::Value& last,
                                    std::vector<RankedPlayer>& rows) {
  // Runs before the role loads the reply, so the check is made while the role still holds its
  // values from before the claim.
  GameEventManager::shared()->checkUserData(reply, reason);
  User::Self()->LoadFromJson(reply);
  last = reply;
  // The next query brings the server's own status; until then the claim is not offered again.
  if (const int rank = rankIn(rows)) rows[static_cast<std::size_t>(rank - 1)].status = 1;
}

void RankCompetitionModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  const bool known =
      tag == kBushTag || tag == kArenaTag || tag == kLevelTag || tag == kArenaRewardTag || tag == kLevelRewardTag;
  if (!known) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "RankCompetitionModel: answer of an unknown request %s",
                      tag.c_str());
    return;
  }
  engine::Notifier& notifier = engine::Notifier::shared();
  if (code != 0) {
    notifier.post(tag + "Failed", engine::BoxedString::create(desc));
    return;
  }
  if (tag == kBushTag) {
    readRows(reply, _bushRanking);
    _bushRank = readJsonValue("selfRank", reply, 0);
    _bushWin = readJsonValue("selfWin", reply, 0);
  } else if (tag == kArenaTag) {
    readRows(reply, _arenaRanking);
  } else if (tag == kLevelTag) {
    readRows(reply, _levelRanking);
  } else if (tag == kArenaRewardTag) {
    onReward(reply, kArenaRewardReason, _lastArenaReward, _arenaRanking);
  } else {
    // Only the level claim can reach this branch, since unknown tags returned above. A tag newly
    // added to `known` needs its own branch, or it would be handled as a level claim.
    onReward(reply, kLevelRewardReason, _lastLevelReward, _levelRanking);
  }
  notifier.post(tag);
}
