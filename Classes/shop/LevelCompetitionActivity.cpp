/*
 * Adapts the shared competition pane to the level ranking. The constructor hands the base its
 * notification names and cell layout, and the small overrides at the end supply the level figures
 * from the model. The countdown is this class's own: it measures the activity's end against the
 * server clock and switches between the running time and the time-over hint.
 */
#include "shop/LevelCompetitionActivity.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "net/HttpHost.h"
#include "runtime/Countdown.h"
#include "runtime/SceneIds.h"
#include "shop/PaneSeconds.h"
#include "shop/RankCompetitionModel.h"
#include "shop/ShopLayout.h"

namespace {

// The order matters: query done, query failed, reward taken, reward failed, then the layout of a
// ranking cell.
const CompetitionPane::Names kNames = {notification::kQueryLevelRanks, notification::kQueryLevelRanksFailed,
                                       notification::kLevelRankReward, notification::kLevelRankRewardFailed,
                                       LevelCompetitionActivity::kCellLayout};

}  // namespace

engine::Scene* LevelCompetitionActivity::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneLevelCompetition);
  // If the layout cannot be loaded, the caller still gets the tagged scene, without a pane.
  if (engine::Node* pane = loadCCB(kLayout, "LevelCompetitionActivity", LevelCompetitionActivityLoader::loader())) {
    pane->setTag(kActivityId);
    scene->addChild(pane);
  }
  return scene;
}

LevelCompetitionActivity* LevelCompetitionActivity::create() {
  return engine::makeAutoreleased<LevelCompetitionActivity>();
}

LevelCompetitionActivity::LevelCompetitionActivity() : CompetitionPane(kNames) {
  _members.add("_countdownLabel", &_countdownLabel);
}

bool LevelCompetitionActivity::init() {
  if (!CompetitionPane::init()) return false;
  // Setting the tag here as well gives it to a pane that was not made through scene().
  setTag(kActivityId);
  return true;
}

void LevelCompetitionActivity::updateCountdown() {
  const std::int64_t now = HttpHost::Host()->getServerTimeSec();
  const std::int64_t left = activityEndTimestamp() - now;
  // With the end at second 1000, second 999 leaves 1 and still shows the countdown; second 1000
  // leaves 0 and shows the hint.
  shop_layout::show(_countdownLabel, left > 0);
  shop_layout::show(_countdown, left > 0);
  shop_layout::show(_timeoverHint, left <= 0);
  if (_countdown) setLabelText(_countdown, countdownUpToMinute(clampedSeconds(left)));
  // The reward button is judged by the same second as the labels, so the two cannot disagree
  // within one update.
  updateRewardButton(now);
}

void LevelCompetitionActivity::query() { _model->queryLevelRanks(); }
void LevelCompetitionActivity::claim() { _model->getLevelRankReward(); }
// This hands out a reference to the model's ranking, not a copy.
const std::vector<RankedPlayer>& LevelCompetitionActivity::rows() const { return _model->levelRanking(); }
int LevelCompetitionActivity::ownRank() const { return _model->levelRank(); }
bool LevelCompetitionActivity::hasReward() const { return _model->hasLevelRankReward(); }
const Json::Value& LevelCompetitionActivity::lastReward() const { return _model->lastLevelReward(); }
std::string LevelCompetitionActivity::levelText(int level) const { return std::to_string(level); }
std::string LevelCompetitionActivity::lastColumn(const RankedPlayer& row) const { return row.modifyTimeText(); }
