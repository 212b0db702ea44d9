#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Scene.h"
#include "shop/CompetitionPane.h"

// The arena-rank competition (scene 42, activity 3): the zone's arena ranking with the player's place, a
// countdown to the opening or to the end of the activity window, and the claim of the rank's reward.
class RankCompetitionActivity : public CompetitionPane {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_Rank.ccbi";
  static constexpr const char* kCellLayout = "CCBPublish/CCB/Activity03Cell.ccbi";
  static constexpr int kActivityId = 3;

  static engine::Scene* scene();
  static RankCompetitionActivity* create();
  RankCompetitionActivity();
  bool init() override;

  // Before the begin: the opening caption and the time to it; then the time to the activity end; from that
  // second on the time-over hint alone.
  void updateCountdown() override;

 protected:
  void query() override;
  void claim() override;
  const std::vector<RankedPlayer>& rows() const override;
  int ownRank() const override;
  bool hasReward() const override;
  const Json::Value& lastReward() const override;
  std::string levelText(int level) const override;
  std::string lastColumn(const RankedPlayer& row) const override;

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _openLabel = nullptr;
  engine::Node* _remainLabel = nullptr;
};

class RankCompetitionActivityLoader
    : public NodeLoader<RankCompetitionActivityLoader, RankCompetitionActivity, engine::LayerBuilder> {};
