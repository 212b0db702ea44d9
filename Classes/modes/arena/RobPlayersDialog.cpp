/*
 * Lists a recipe's owners and carries one plunder from the tap to its result. A row calls rob,
 * which posts the request; recv stores the reply and starts the battle; OnBattleEnd then queues
 * the score and a possible level-up dialog, and when that queue completes showRobResult tells what
 * was won. The stored reply drives the replay, the score and the result alike. Callbacks that
 * outlast a call hold weak references, as the dialog may be gone when they run.
 */
#include "modes/arena/RobPlayersDialog.h"

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/DBTableBase.h"
#include "data/FormulaCombinePrototype.h"
#include "data/PiecePrototype.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResult.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "modes/arena/RobMainScene.h"
#include "modes/arena/RobPlayerCell.h"
#include "modes/arena/RobResultDialog.h"
#include "net/ScreenServlet.h"
#include "runtime/DialogClosing.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

const char kLogTag[] = "game";

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

RobPlayersDialog* RobPlayersDialog::create() { return engine::makeAutoreleased<RobPlayersDialog>(); }

RobPlayersDialog::RobPlayersDialog() { _members.add("_tableViewHolder", &_tableViewHolder); }

// Returns null when the layout does not load. The table is built last because its reload asks
// cellCount and cellAt for the players stored just before.
RobPlayersDialog* RobPlayersDialog::make(std::vector<RobPlayer> players, int recipeId, RobMainScene* screen) {
  auto* dialog =
      dynamic_cast<RobPlayersDialog*>(loadCCB(kLayout, "RobPlayersDialog", RobPlayersDialogLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_players = std::move(players);
  dialog->_recipeId = recipeId;
  dialog->_screen = screen;
  dialog->makeTable();
  return dialog;
}

void RobPlayersDialog::makeTable() {
  if (!requireNode<engine::Node>(_tableViewHolder)) return;
  // A row with an empty player is loaded just to read its size and is not added to the tree. It
  // must come before reloadData, which needs the row size.
  if (RobPlayerCell* sample = RobPlayerCell::make(RobPlayer(), nullptr)) _rowSize = sample->contentSize();
  _table = engine::CellList::create(this, _tableViewHolder->contentSize());
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _table->setAnchor(engine::Point::Zero);
  _table->setPosition(engine::Point::Zero);
  _tableViewHolder->addChild(_table.get());
  _table->reloadData();
}

int RobPlayersDialog::cellCount(engine::CellList*) { return static_cast<int>(_players.size()); }

engine::Size RobPlayersDialog::cellSize(engine::CellList*) { return _rowSize; }

engine::ListCell* RobPlayersDialog::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A reused cell still carries the row of its earlier index, so it is emptied and the row is
  // built anew.
  cell->removeAllChildren(true);
  // An index outside the list yields an empty cell and not null.
  if (index >= 0 && static_cast<std::size_t>(index) < _players.size())
    if (RobPlayerCell* row = RobPlayerCell::make(_players[static_cast<std::size_t>(index)], this)) cell->addChild(row);
  return cell;
}

// Does nothing while a request is running, so a double tap sends one plunder. The opponent is
// copied from the row because the battle and the score need it after the reply arrives.
void RobPlayersDialog::rob(RobPlayerCell* cell, bool again) {
  if (!cell || _busy) return;
  _busy = true;
  _selected = cell;
  _opponent = cell->player();
  engine::Log::logf(engine::LogLevel::Info, kLogTag, "Try robbing %d of piece %d", _opponent.getRoleId(), _recipeId);
  // Taken before the request because recv loads the user from the reply; OnBattleEnd compares
  // against it to detect a level-up.
  _levelBeforeFight = User::Self()->level;
  Json::Value request(Json::objectValue);
  request["type"] = 2;
  request["recipeDebrisId"] = _recipeId;
  request["roleId"] = _opponent.getRoleId();
  manager()->showActivityIndicator(this);
  // The tag travels with the call and comes back in recv, where "again" makes the battle start as
  // a replay.
  screen_servlet::post(
      RobMainScene::kServlet, again ? "again" : "first", screen_servlet::body(request), true, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); },
      "URL:%s, Data:%s");
}

void RobPlayersDialog::robAgain() { rob(_selected, true); }

void RobPlayersDialog::complete() {
  // Removal from the parent may release the last reference, so the dialog is held until this
  // method returns.
  engine::Retained<engine::Node> keep(this);
  onComplete();
  removeFromParent(true);
}

// Every failure path closes the list; only a reply with code 0 and a fight script goes on to the
// battle. The dialog is held throughout because complete can take it out of the tree.
void RobPlayersDialog::recv(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<engine::Node> keep(this);
  manager()->hideActivityIndicator();
  Json::Value reply;
  if (!manager()->checkResponse(response) || !screen_servlet::read(response, reply)) {
    _busy = false;
    complete();
    return;
  }
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "Rob resp: %s", reply.toStyledString().c_str());
  _reply = reply;
  int code = screen_servlet::code(reply);
  // Runs before LoadFromJson, while the user object has not yet taken in this reply.
  if (code == 0) GameEventManager::shared()->checkUserData(reply, kEventReason);
  User::Self()->LoadFromJson(reply);
  _busy = false;
  bool again = response.call() && response.call()->tag() == "again";
  // Tested before the general error branch, so running out of energy posts a notification and does
  // not open the screen's message box.
  if (code == RobMainScene::kOutOfPvpEnergy) {
    engine::Notifier::shared().post(notification::kOutOfPvpEnergy);
    complete();
    return;
  }
  if (code != 0) {
    if (_screen) _screen->error(screen_servlet::desc(reply));
    complete();
    return;
  }
  // A code of 0 does not guarantee a script, and without one there is nothing to play.
  if (!reply["fightMsg"].isObject()) {
    if (_screen) _screen->error(kNoFight);
    complete();
    return;
  }
  enterBattleScene(reply["fightMsg"], again);
}

// The battle takes its input from static setters, so all of them, the completion callback
// included, are called before the scene is pushed. A reason that is not an integer becomes 0.
void RobPlayersDialog::enterBattleScene(const Json::Value& fightMsg, bool replay) {
  BattleScene::setTargetRoleInfo(_opponent.getRoleName(), _opponent.getLevel());
  BattleScene::setReason(fightMsg["reason"].isInt() ? fightMsg["reason"].asInt() : 0);
  BattleScene::setBattleRuntimeData(fightMsg);
  engine::WeakRef<RobPlayersDialog> self(this);
  BattleScene::setCompletedCallBack(CallbackHelper::create([self] {
    if (RobPlayersDialog* s = self.get()) s->OnBattleEnd(BattleScene::isWin());
  }));
  BattleScene::setReplaying(replay);
  manager()->pushSceneWithID(kSceneBattle, 0);
}

// Plays the stored script again without a new request. The queue is aborted first, since the
// coming OnBattleEnd builds a fresh one.
void RobPlayersDialog::replay() {
  SequentialUIPlayer::abort(_results);
  _results = nullptr;
  enterBattleScene(_reply["fightMsg"], true);
}

// Ignores the win flag it is given: the score and the result dialog work from the stored reply.
// The battle scene is popped first so that the queue shows over the list's own scene.
void RobPlayersDialog::OnBattleEnd(bool) {
  manager()->popScene(0);
  engine::WeakRef<RobPlayersDialog> self(this);
  _results = new SequentialUIPlayer(parent() ? parent() : this, CallbackHelper::create([self] {
                                      RobPlayersDialog* s = self.get();
                                      if (!s) return;
                                      s->_results = nullptr;
                                      // The result is scheduled and not shown directly, so it
                                      // opens after the queue's completion callback has returned.
                                      CallbackHelper::create([self] {
                                        if (RobPlayersDialog* d = self.get()) d->showRobResult();
                                      })->scheduleOnce();
                                    }));
  CallbackHelper* again = CallbackHelper::create([self] {
    if (RobPlayersDialog* s = self.get()) s->replay();
  });
  if (BattleScore* score = BattleScore::make(BattleScore::kTargetedRob, PvEServerResponse(_reply),
                                             _opponent.getRoleId(), again, _opponent))
    _results->add(score);
  User* user = User::Self();
  // Going from level 10 to 11 queues one level-up dialog. The remembered level is then raised to
  // 11, so a replay of the same battle does not announce it again.
  if (user->level > _levelBeforeFight) {
    _levelBeforeFight = user->level;
    if (ConfirmDialog* up = LevelUpConfirmDialog::create(user->level, user->getControl())) _results->add(up);
  }
  _results->show(0);
}

// Picks the outcome from the reply: a non-empty drop array is "win", no drop with isWin equal to 1
// is "fail", and everything else is "loss". A win shows the dropped piece, the other two the
// recipe that was aimed at.
void RobPlayersDialog::showRobResult() {
  if (_screen) _screen->updatePvpEnergy();
  const Json::Value& pieces = _reply["drop"]["drop"];
  RobResultDialog* result = nullptr;
  if (pieces.isArray() && !pieces.empty()) {
    if (_reply.isMember("recipeDebris")) User::Self()->updateRecipeDebris(_reply["recipeDebris"]);
    int piece = PvEServerResponse(_reply).getDroppedRecipeDebrisId();
    result = RobResultDialog::make(DBTableBase<PiecePrototype, int>::findByID(piece), "win", this);
    engine::WeakRef<RobPlayersDialog> self(this);
    // Only the win dialog gets a completion callback, and that callback is what closes the list.
    if (result)
      result->setOnCompleteCallback(CallbackHelper::create([self] {
        if (RobPlayersDialog* s = self.get()) s->complete();
      }));
  } else {
    const Json::Value& isWin = _reply["fightMsg"]["isWin"];
    result = RobResultDialog::make(DBTableBase<FormulaCombinePrototype, int>::findByID(_recipeId),
                                   isWin.isInt() && isWin.asInt() == 1 ? "fail" : "loss", this);
  }
  if (!result) return;
  result->setOnDisplayDelegate([](DialogLayer* d) { manager()->launchTutorialFromUI("rob-result", d); });
  (parent() ? parent() : this)->addChild(result);
  result->show(0);
}

void RobPlayersDialog::backClicked(engine::Node*) { complete(); }

void RobPlayersDialog::changeClicked(engine::Node*) {
  RobMainScene* screen = _screen;
  // The screen is captured before complete, which may destroy this dialog. The new search is
  // scheduled and reaches the screen through a weak reference, so it is dropped if the screen has
  // gone by then.
  engine::WeakRef<RobMainScene> target(screen);
  complete();
  CallbackHelper::create([target] {
    if (RobMainScene* s = target.get()) s->actionRobAgain();
  })->scheduleOnce();
}

engine::ActionBinder::TapHandler RobPlayersDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names meant for another target get an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "changeClicked") return [this](engine::Node* sender) { changeClicked(sender); };
  return {};
}

bool RobPlayersDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
