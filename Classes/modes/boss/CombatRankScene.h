/*
 * The team and hero rankings run on parallel sets of members: a request flag, a model, a data
 * source and a retained table for each. The private sender takes the reply handler as an argument,
 * so both lists can share one way out while each reply has its own handler. The category says
 * which list is meant, and the current-table pointer refers to one of the two tables without
 * owning it.
 */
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
#include "modes/boss/CombatRankHeroModel.h"
#include "modes/boss/CombatRankTeamModel.h"
#include "modes/boss/ECombatCategory.h"
#include "modes/boss/HeroRankDataSource.h"
#include "modes/boss/TeamRankDataSource.h"

class JsonResponse;
class WebSocketDelegate;

// The combat-power rankings (scene 47): the team list and the hero list, each asked for the first time its tab
// is shown, with the player's own row marked.
class CombatRankScene : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::LayoutLoaded,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RankingMenuUI.ccbi";

  static engine::Scene* scene();
  static CombatRankScene* create();
  CombatRankScene();

  void requestTeamRank();
  void requestHeroRank();
  void switchCategory(int category);
  void onClickedButton(engine::Node* sender);
  void closeClicked(engine::Node* sender);

  int category() const { return _category; }
  bool teamRequested() const { return _teamRequested; }
  bool heroRequested() const { return _heroRequested; }
  // Refers to the scene's own model, so it must not be kept beyond the scene's life; the same goes
  // for heroModel.
  const CombatRankTeamModel& teamModel() const { return _teamModel; }
  const CombatRankHeroModel& heroModel() const { return _heroModel; }
  engine::CellList* teamTable() const { return _teamTable.get(); }
  engine::CellList* heroTable() const { return _heroTable.get(); }

  void onEnterTransitionFinished() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Both reply handlers have this signature, and the one passed decides which of them the answer
  // belongs to.
  void send(const char* type, void (CombatRankScene::*handler)(WebSocketDelegate*, JsonResponse*));
  void onTeamRank(WebSocketDelegate* delegate, JsonResponse* response);
  void onHeroRank(WebSocketDelegate* delegate, JsonResponse* response);
  // The reply's data when it is a success; otherwise the error is shown and null returned.
  const Json::Value* successData(JsonResponse* response);

  // Members are destroyed in reverse order, so the tables are let go before the data sources, and
  // the sources before the models.
  CombatRankTeamModel _teamModel;
  CombatRankHeroModel _heroModel;
  TeamRankDataSource _teamSource;
  HeroRankDataSource _heroSource;
  engine::Retained<engine::CellList> _teamTable;
  engine::Retained<engine::CellList> _heroTable;
  // Owns nothing: it relies on _teamTable or _heroTable to keep the object alive, and must be
  // updated if that one is replaced.
  engine::CellList* _currentTable = nullptr;  // one of the two
  int _category = 0;
  bool _teamRequested = false;
  bool _heroRequested = false;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  engine::Node* _categoryMenu = nullptr;
  LayoutMembers _members;
};

class CombatRankSceneLoader : public NodeLoader<CombatRankSceneLoader, CombatRankScene, engine::LayerBuilder> {};
