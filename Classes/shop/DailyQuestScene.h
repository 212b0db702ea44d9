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
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"

class DailyQuestModel;
class DialogLayer;

// The daily quests (scene 26): the list of quests and the score panel with the next score reward. The quests
// are fetched again every time the screen is entered; a claim shows its drops one dialog after another while
// a layer beneath them blocks the screen.
class DailyQuestScene : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::LayoutLoaded,
                        public HasLayoutMembers,
                        public engine::CellSource {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/DailyQuestMenu.ccbi";

  static engine::Scene* scene();
  static DailyQuestScene* create();
  DailyQuestScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void closeClicked(engine::Node* sender);
  void getRewardClicked(engine::Node* sender);
  void updateUI();

  const std::shared_ptr<DailyQuestModel>& model() const { return _model; }
  engine::CellList* table() const { return _table.get(); }
  // The touch-blocking layer under a claim's drops; null when none shows.
  DialogLayer* blocker() const { return _blocker.get(); }
  // A layout member by its name; null for another name.
  engine::Node* boundMember(const std::string& name) const;

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showScorePanel();
  void onGotQuestReward();
  void onFailed(engine::RefCounted* text);

  std::shared_ptr<DailyQuestModel> _model;
  engine::Retained<engine::CellList> _table;
  engine::WeakRef<DialogLayer> _blocker;     // owned by the screen's parent while it shows
  engine::Node* _tableViewHolder = nullptr;  // not retained: parts of the layout tree
  engine::Node* _curPoint = nullptr;
  engine::Node* _maxPoint = nullptr;
  engine::Node* _hintOver = nullptr;
  engine::Node* _infoLayer = nullptr;
  engine::Node* _rewardNum = nullptr;
  engine::Sprite* _rewardIcon = nullptr;
  engine::TapItem* _getRewardMenuItem = nullptr;
  LayoutMembers _members;
};

class DailyQuestSceneLoader : public NodeLoader<DailyQuestSceneLoader, DailyQuestScene, engine::LayerBuilder> {};
