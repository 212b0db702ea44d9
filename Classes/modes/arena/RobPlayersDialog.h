#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/RobPlayer.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "runtime/DialogLayer.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine
class RobMainScene;
class RobPlayerCell;
class SequentialUIPlayer;

// The owners of one recipe's missing pieces: each row plunders its owner, the battle replays, then the result
// tells what it brought. A won piece closes the list; a failed or lost plunder leaves it open.
class RobPlayersDialog : public DialogLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public HasLayoutMembers,
                         public engine::CellSource {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPlayerMenu.ccbi";
  static constexpr const char* kEventReason = "酒馆抢夺";
  static constexpr const char* kNoFight = "No fightMsg found.";

  static RobPlayersDialog* make(std::vector<RobPlayer> players, int recipeId, RobMainScene* screen);
  static RobPlayersDialog* create();
  RobPlayersDialog();

  virtual void OnBattleBegin() {}
  virtual void OnBattleEnd(bool win);

  void rob(RobPlayerCell* cell, bool again);
  void robAgain();
  void complete();
  void enterBattleScene(const Json::Value& fightMsg, bool replay);
  void showRobResult();
  void recv(engine::HttpService* client, const engine::HttpResult& response);
  // The battle result's replay: the queue is dropped and the same script plays again.
  void replay();

  void backClicked(engine::Node* sender);
  void changeClicked(engine::Node* sender);

  bool isBusy() const { return _busy; }
  const std::vector<RobPlayer>& players() const { return _players; }
  engine::CellList* table() const { return _table.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void makeTable();

  std::vector<RobPlayer> _players;
  int _recipeId = 0;
  RobMainScene* _screen = nullptr;     // not retained: the list lives on the screen
  RobPlayerCell* _selected = nullptr;  // not retained: a row of the table
  RobPlayer _opponent;
  bool _busy = false;
  int _levelBeforeFight = 0;
  Json::Value _reply;
  SequentialUIPlayer* _results = nullptr;  // deletes itself; cleared when it completes or is aborted
  engine::Retained<engine::CellList> _table;
  engine::Size _rowSize;
  engine::Node* _tableViewHolder = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class RobPlayersDialogLoader : public NodeLoader<RobPlayersDialogLoader, RobPlayersDialog, engine::LayerBuilder> {};
