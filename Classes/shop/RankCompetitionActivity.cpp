/*
 * Drives the arena-rank page on top of the shared competition pane. The base class receives the
 * notification names and the row layout, and the overrides pass its queries, claims and reads on
 * to `_model`, so no ranking data is kept here. Which captions show is worked out afresh from the
 * server clock at each countdown update.
 */
#include "shop/RankCompetitionActivity.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "net/HttpHost.h"
#include "runtime/Countdown.h"
#include "runtime/SceneIds.h"
#include "shop/PaneSeconds.h"
#include "shop/RankCompetitionModel.h"
#include "shop/ShopLayout.h"

namespace {

// Filled by position: query success and failure, claim success and failure, then the row layout.
// Swapping two names would still compile.
const CompetitionPane::Names kNames = {notification::kQueryArenaRanks, notification::kQueryArenaRanksFailed,
                                       notification::kArenaRankReward, notification::kArenaRankRewardFailed,
                                       RankCompetitionActivity::kCellLayout};

}  // namespace

engine::Scene* RankCompetitionActivity::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneRankCompetition);
  // If the layout gives no node, the scene is still returned, tagged but empty.
  if (engine::Node* pane = loadCCB(kLayout, "RankCompetitionActivity", RankCompetitionActivityLoader::loader())) {
    pane->setTag(kActivityId);
    scene->addChild(pane);
  }
  return scene;
}

RankCompetitionActivity* RankCompetitionActivity::create() {
  return engine::makeAutoreleased<RankCompetitionActivity>();
}

RankCompetitionActivity::RankCompetitionActivity() : CompetitionPane(kNames) {
  _members.add("_openLabel", &_openLabel);
  _members.add("_remainLabel", &_remainLabel);
}

bool RankCompetitionActivity::init() {
  if (!CompetitionPane::init()) return false;
  setTag(kActivityId);
  return true;
}

// With begin 1000 and end 2000, second 999 shows the opening caption with 1 s left, second 1000
// the remaining caption with 1000 s, and second 2000 the hint alone.
void RankCompetitionActivity::updateCountdown() {
  const std::int64_t now = HttpHost::Host()->getServerTimeSec();
  const std::int64_t begin = activityBeginTimestamp();
  const std::int64_t end = activityEndTimestamp();
  const bool before = now < begin;
  const bool running = !before && now < end;
  shop_layout::show(_openLabel, before);
  shop_layout::show(_remainLabel, running);
  shop_layout::show(_timeoverHint, !before && !running);
  shop_layout::show(_countdown, before || running);
  if (_countdown && (before || running))
    setLabelText(_countdown, countdownUpToMinute(clampedSeconds((before ? begin : end) - now)));
  // Called in every state, also after the end, and with the same `now`, so the button and the
  // captions judge the same second.
  updateRewardButton(now);
}

void RankCompetitionActivity::query() { _model->queryArenaRanks(); }
void RankCompetitionActivity::claim() { _model->getArenaRankReward(); }
const std::vector<RankedPlayer>& RankCompetitionActivity::rows() const { return _model->arenaRanking(); }
int RankCompetitionActivity::ownRank() const { return _model->arenaRank(); }
bool RankCompetitionActivity::hasReward() const { return _model->hasArenaRankReward(); }
const Json::Value& RankCompetitionActivity::lastReward() const { return _model->lastArenaReward(); }

// A row without a level reads as 0 and so shows "?".
std::string RankCompetitionActivity::levelText(int level) const {
  return level < 1 ? std::string("?") : std::to_string(level);
}

// This is the rank the server put in the row, while ownRank() counts the position in the list.
std::string RankCompetitionActivity::lastColumn(const RankedPlayer& row) const { return std::to_string(row.arenaRank); }
