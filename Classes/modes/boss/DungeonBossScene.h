#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/TapItem.h"
#include "modes/boss/DungeonModel.h"
#include "modes/boss/InfoPaneDelegate.h"
#include "modes/boss/RankPaneDelegate.h"

// The world boss fight screen (scene 32) of the position chosen on the map: the bosses with their hit points,
// the player's cooldown and bought bonus, the other players' fight messages and the damage ranking. Its model
// follows the server's fight information pushes while the screen lives; a fight is replayed by the battle
// scene and ends in the result dialogs.
class DungeonBossScene : public engine::InputLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public engine::LayoutLoaded,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/DungeonBoss.ccbi";
  static constexpr int kBossSlots = 3;

  static engine::Scene* scene();
  static DungeonBossScene* create();
  DungeonBossScene();
  bool init() override;

  void updateUI();
  void updateCD();
  void updateUserScore();
  void enterBattle(bool replaying);
  void OnBattleEnd(bool win);

  void closeClicked(engine::Node* sender);
  void infoClicked(engine::Node* sender);
  void rankClicked(engine::Node* sender);
  void teamClicked(engine::Node* sender);
  void encourageClicked(engine::Node* sender);

  DungeonModel* model() const { return _model.get(); }
  engine::CellList* infoTable() const { return _infoTable.get(); }
  engine::CellList* rankTable() const { return _rankTable.get(); }

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showError(engine::RefCounted* payload);
  // The battle layout of the position: only a plain name.
  std::string battleLayout() const;

  engine::Retained<DungeonModel> _model;
  InfoPaneDelegate _infoPane;
  RankPaneDelegate _rankPane;
  engine::Retained<engine::CellList> _infoTable;
  engine::Retained<engine::CellList> _rankTable;
  // Not retained: parts of the layout tree.
  engine::Node* _bosses = nullptr;
  engine::Node* _infoTableHolder = nullptr;
  engine::Node* _rankTableHolder = nullptr;
  engine::TapItem* _infoButton = nullptr;
  engine::TapItem* _rankButton = nullptr;
  engine::Node* _rankHeaderFooter = nullptr;
  engine::Node* _myDamagePoint = nullptr;
  engine::Node* _myRank = nullptr;
  engine::Node* _cooldown = nullptr;
  engine::Node* _cooldownSeconds = nullptr;
  engine::Node* _successLabel = nullptr;
  engine::Node* _encourageNum = nullptr;
  LayoutMembers _members;
};

class DungeonBossSceneBuilderLoader
    : public NodeLoader<DungeonBossSceneBuilderLoader, DungeonBossScene, engine::LayerBuilder> {};
