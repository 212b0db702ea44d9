#pragma once

#include <json/value.h>

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PvEServerResponse.h"
#include "data/RobPlayer.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/CellSource.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine
class RobFormulaCell;
class SequentialUIPlayer;
class UserModel;

// The plunder screen (scene 8): a grid of the recipes the player owns pieces of, plus a random-plunder cell;
// the owner list of a recipe, its combination and the random plunder go through the plunder servlet. A busy
// flag holds every action from a request until its outcome has been shown.
class RobMainScene : public engine::InputLayer,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public engine::LayoutLoaded,
                     public HasLayoutMembers,
                     public engine::CellSource,
                     public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPiece.ccbi";
  static constexpr const char* kServlet = "RecipeDebrisServlet";
  static constexpr const char* kCombineAnimation = "CCBPublish/CCB/AnimationMojuhecheng.ccbi";
  static constexpr const char* kNoOpponents = "No opponents fonud.";
  static constexpr int kColumns = 3;
  static constexpr int kCellTag = 1;
  static constexpr int kOutOfPvpEnergy = 18;

  static engine::Scene* scene();
  static RobMainScene* create();
  RobMainScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  virtual void OnBattleBegin() {}
  virtual void OnBattleEnd(bool win);

  void actionRob(int recipeId);
  void actionRob(RobFormulaCell* cell);
  void actionRobAgain();
  void actionCombine(RobFormulaCell* cell);
  void actionRobRandomly();
  void iconClicked(RobFormulaCell* cell);
  void iconRandomClicked();
  void updatePvpEnergy();
  void reload(bool keepOffset);
  // The one-button message box; the screen is free again.
  void error(const std::string& text);
  void enterRandomlyRobBattleScene(const Json::Value& fightMsg, const RobPlayer& opponent, bool replay);
  void popItemsUI();
  void makeRequest(const std::string& tag, const std::string& body);
  void recv(engine::HttpService* client, const engine::HttpResult& response);
  // The random result's replay: the queue is dropped (the screen stays busy) and the battle plays again.
  void replayRandom();

  void closeClicked(engine::Node* sender);
  void teamClicked(engine::Node* sender);
  void sortClicked(engine::Node* sender);

  bool isBusy() const { return _busy; }
  void setBusy(bool busy) { _busy = busy; }
  bool hasRandomCell() const { return _randomCell; }
  int recipeCount() const;
  engine::CellGrid* grid() const { return _grid.get(); }
  engine::Node* nonePieceHint() const { return _nonePieceHint; }
  engine::Node* pvpEnergyLabel() const { return _pvpEnergy; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showOutOfEnergy();
  void onOwners(const Json::Value& reply, int recipeId);
  void onRandom(const Json::Value& reply);
  void onCombined(int recipeId);

  std::shared_ptr<UserModel> _userModel;
  bool _busy = false;
  bool _randomCell = false;
  int _lastRecipeId = 0;
  int _levelBeforeRandom = 0;
  PvEServerResponse _randomReply;
  SequentialUIPlayer* _results = nullptr;  // deletes itself; cleared when it completes or is aborted
  engine::Retained<engine::CellGrid> _grid;
  engine::Size _cellSize;
  engine::Node* _tableViewHolder = nullptr;  // not retained: parts of the layout tree
  engine::Node* _pvpEnergy = nullptr;
  engine::Node* _nonePieceHint = nullptr;
  LayoutMembers _members;
};

class RobMainBuilderLoader : public NodeLoader<RobMainBuilderLoader, RobMainScene, engine::LayerBuilder> {};
