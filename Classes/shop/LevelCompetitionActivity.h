#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Scene.h"
#include "shop/CompetitionPane.h"

// The level competition (scene 43, activity 2): the zone's level ranking with the player's place, a countdown
// to the end of the activity window, and the claim of the rank's reward.
class LevelCompetitionActivity : public CompetitionPane {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_Level.ccbi";
  static constexpr const char* kCellLayout = "CCBPublish/CCB/Activity02Cell.ccbi";
  static constexpr int kActivityId = 2;

  static engine::Scene* scene();
  static LevelCompetitionActivity* create();
  LevelCompetitionActivity();
  bool init() override;

  // The time to the activity end, before the begin too; from the end second on the time-over hint.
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
  // Not retained: part of the layout tree.
  engine::Node* _countdownLabel = nullptr;
};

class LevelCompetitionActivityLoader
    : public NodeLoader<LevelCompetitionActivityLoader, LevelCompetitionActivity, engine::LayerBuilder> {};
