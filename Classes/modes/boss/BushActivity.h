#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "shop/AbstractActivityPane.h"

class RankCompetitionModel;

// The grass activity (scene 46): the player's grass-map record, the activity's win ranking with the own rank,
// a countdown to the opening or to the reward end, and the way onto the grass map.
class BushActivity : public AbstractActivityPane,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public engine::LayoutLoaded,
                     public engine::CellSource,
                     public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_Brushwood.ccbi";
  static constexpr const char* kCellLayout = "CCBPublish/CCB/ActivityCell_Brushwood.ccbi";
  static constexpr int kActivityId = 102;
  static constexpr int kGrassMap = 2190;

  static engine::Scene* scene();
  static BushActivity* create();
  BushActivity();
  bool init() override;

  void activatePane() override;
  void updateMyInfo();
  void updateTable();
  void updateCountdown();
  void updateUI();
  void closeClicked(engine::Node* sender);
  void enterClicked(engine::Node* sender);
  // Selects the map and switches to the explore screen; a refused switch gives the button back.
  void enterMap(int map);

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

 private:
  std::shared_ptr<RankCompetitionModel> _model;
  engine::Retained<engine::CellList> _table;
  // Not retained: parts of the layout tree.
  engine::Node* _winNum = nullptr;
  engine::Node* _winRatio = nullptr;
  engine::Node* _minPkLv = nullptr;
  engine::Node* _rankTableHolder = nullptr;
  engine::Node* _myWin = nullptr;
  engine::Node* _myRank = nullptr;
  engine::Node* _inRank = nullptr;
  engine::Node* _notInRank = nullptr;
  engine::Node* _countdown = nullptr;
  engine::Node* _openLabel = nullptr;
  engine::Node* _remainLabel = nullptr;
  engine::Node* _timeoverHint = nullptr;
  engine::Node* _rewardButton = nullptr;
  LayoutMembers _members;
};

class BushActivityLoader : public NodeLoader<BushActivityLoader, BushActivity, engine::LayerBuilder> {};
