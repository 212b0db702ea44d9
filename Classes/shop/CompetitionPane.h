#pragma once

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/TapItem.h"
#include "shop/AbstractActivityPane.h"
#include "shop/RankedPlayer.h"

class RankCompetitionModel;

// What the two competition panes share: the ranking table from their model's list, the player's level and place,
// the claim button open inside the reward window (both ends inclusive) while the own reward is untaken, and the
// spinner and messages around the query and the claim. Each pane names its list, requests and countdown.
class CompetitionPane : public AbstractActivityPane,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::LayoutLoaded,
                        public engine::CellSource,
                        public HasLayoutMembers {
 public:
  // The notification names and the cell layout of one competition.
  struct Names {
    const char* query;
    const char* queryFailed;
    const char* reward;
    const char* rewardFailed;
    const char* cellLayout;
  };

  bool init() override;
  // Spinner, then the ranking query.
  void activatePane() override;
  void updateMyInfo();
  void updateTable();
  virtual void updateCountdown() = 0;
  void updateUI();
  void closeClicked(engine::Node* sender);
  void getRewardClicked(engine::Node* sender);

  RankCompetitionModel* model() const { return _model.get(); }
  engine::CellList* table() const { return _table.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 protected:
  explicit CompetitionPane(const Names& names);
  ~CompetitionPane() override;

  virtual void query() = 0;
  virtual void claim() = 0;
  virtual const std::vector<RankedPlayer>& rows() const = 0;
  virtual int ownRank() const = 0;
  virtual bool hasReward() const = 0;
  virtual const Json::Value& lastReward() const = 0;
  virtual std::string levelText(int level) const = 0;
  // The cell's fourth label.
  virtual std::string lastColumn(const RankedPlayer& row) const = 0;

  // Enabled inside the reward window with the own reward untaken.
  void updateRewardButton(std::int64_t now);

  std::shared_ptr<RankCompetitionModel> _model;
  LayoutMembers _members;
  // Not retained: parts of the layout tree.
  engine::Node* _countdown = nullptr;
  engine::Node* _timeoverHint = nullptr;

 private:
  Names _names;
  engine::Retained<engine::CellList> _table;
  // Not retained: parts of the layout tree.
  engine::Node* _rankTableHolder = nullptr;
  engine::Node* _myLevel = nullptr;
  engine::Node* _myRank = nullptr;
  engine::Node* _inRank = nullptr;
  engine::Node* _notInRank = nullptr;
  engine::TapItem* _rewardButton = nullptr;
};
