/*
 * Decides what happens when the player comes to rest on a map tile. whenPlayerStopped waits for
 * the server's reply, then gives the tile's objects in turn to handleObject, which acts on
 * _lastReply. If a dialog or battle takes over, its end starts the stop again, and consumed nodes
 * and seen dialog ids let that pass get further. With nothing left to play, afterObjects ends the
 * map, announces a level-up, offers arrows or walks on. Battles leave through enterBattleScene and
 * return through OnBattleEnd, afterBattleDialogs and battleEnd.
 */
#include "modes/explore/ExploreScene.h"

#include <json/json.h>
#include <algorithm>
#include <stdexcept>

#include "base/AssetNames.h"
#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "battle/BattleScene.h"
#include "data/DBTableBase.h"
#include "data/PveAllPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "modes/arena/GankConfirm.h"
#include "modes/explore/ExploreBattleResults.h"
#include "modes/explore/ExploreCompletion.h"
#include "modes/explore/ExploreHudLayer.h"
#include "modes/explore/ExploreSceneShared.h"
#include "modes/explore/PvEMiniMapLayer.h"
#include "runtime/AnimationUtil.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/PvEDialogLayer.h"
#include "runtime/SequentialUIPlayer.h"

void ExploreScene::whenPlayerStopped(bool arrived) {
  if (_stoppedByError) return;
  // The walk may end before the server has answered. The stop then tries again after kRetrySeconds
  // until recv clears _awaitingReply, and _retryScheduled keeps it to one timer however often this
  // is called meanwhile.
  if (_awaitingReply) {
    if (_retryScheduled) return;
    _retryScheduled = true;
    engine::Retained<ExploreScene> self(this);
    after("retry", kRetrySeconds, [self, arrived](float) {
      self->_retryScheduled = false;
      self->whenPlayerStopped(arrived);
    });
    return;
  }
  _walking = false;
  PvEMapLocation here = getPlayerLocation();
  if (_miniMap) _miniMap->updatePlayerLocation(here);
  bool autoContinue = true;
  for (const MapObject& entry : getObjectsAtLocation(here)) {
    if (entry.name == "Start" || entry.name == "End") {
      autoContinue = false;
      break;
    }
    if (handleObject(entry, autoContinue)) return;
  }
  afterObjects(arrived, autoContinue);
}

// Plays one object of the current tile. True means the caller must return at once, because a
// dialog, a battle or a fatal error now owns the flow; false goes on to the next object. The last
// object to write autoContinue decides it.
bool ExploreScene::handleObject(const MapObject& entry, bool& autoContinue) {
  const std::string& name = entry.name;
  bool dialogKind = name == "Dialog_AftBattle" || name == "Dialog_PreBattle";
  // An object met again after its dialog or battle is passed by, and the player then waits for a
  // tap. Dialog entries skip this test; a pre-battle dialog is tracked by id instead.
  if (!dialogKind && isConsumed(entry.node.get())) {
    autoContinue = false;
    return false;
  }
  bool usedAfterBattle = name == "Monster" || (name == "RandomEvent" && GameManager::isGrassMap(_mapId));
  // Used up before its effect plays, so the stop restarted by its callback does not play it twice.
  // A monster, or a random event on a grass map, stays until the outcome is known, since a loser
  // may be moved back and must then meet it again.
  if (!usedAfterBattle && entry.node) consume(entry.node.get());
  PvEMapLocation here = getPlayerLocation();
  if (name == "Dialog_AftBattle") return false;
  if (name == "Dialog_PreBattle") {
    int id = getBattleDialogId(name, here);
    if (_seenPreBattleDialogs.count(id)) return false;
    // Marked before the dialog opens, because its callback restarts the stop, which must find the
    // id here and go on to the next object.
    _seenPreBattleDialogs.insert(id);
    PvEDialogLayer* dialog = getBattleDialog(name, here);
    // A dialog that cannot be made counts as seen and the stop goes on.
    if (!dialog || !root()) return false;
    if (_hud) _hud->disableHudButtons();
    engine::Retained<ExploreScene> self(this);
    dialog->setOnCompleteCallback(CallbackHelper::create([self] { self->whenPlayerStopped(false); }));
    root()->addChild(dialog);
    dialog->show();
    return true;
  }
  if (name == "Item") {
    PvEServerResponse::ItemList items = _lastReply.getItemsFromJson(_lastReply["drop"], true);
    if (items.empty()) {
      fatalError(-1, explore_scene::errorText(2));
      return true;
    }
    engine::Retained<ExploreScene> self(this);
    auto* player = new SequentialUIPlayer(root(), CallbackHelper::create([self] { self->whenPlayerStopped(true); }));
    for (const auto& [item, count] : items)
      if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
    player->show(kDialogGapSeconds);
    return true;
  }
  if (name == "TreasureBox1" || name == "TreasureBox2") {
    const Json::Value& drop = _lastReply.isObject() ? _lastReply["drop"] : Json::Value::nullSingleton();
    if (!drop.isObject() || !(drop.isMember("smallBoxNum") || drop.isMember("bigBoxNum"))) {
      fatalError(-1, explore_scene::errorText(3));
      return true;
    }
    if (_hud) {
      _hud->disableHudButtons();
      _hud->playTreasureBox(name == "TreasureBox1" ? "pickupbox1" : "pickupbox2", nullptr);
    }
    // Boxes and gold need no tap, so they overrule a false left by an earlier object. With a
    // consumed item listed before gold, the item sets false, the gold sets true, and the player
    // can walk on alone.
    autoContinue = true;
    return false;
  }
  if (name == "Gold") {
    playGoldAnimation(_lastReply.getDroppedGold());
    autoContinue = true;
    return false;
  }
  if (name == "Monster") {
    if (_lastReply.isObject() && _lastReply["fightMsg"].isObject()) {
      enterBattleScene(_lastReply, false);
    } else {
      fatalError(-1, explore_scene::errorText(4));
    }
    return true;
  }
  if (name == "RandomEvent") return handleRandomEvent();
  return false;
}

// Plays the event layout, then for a Gank the confirm dialog, then the battle, each stage starting
// the next through its callback. Kind Gank loads RandomEvent_Gank.ccbi. A missing layout or dialog
// drops only its own stage, so the battle is still reached.
bool ExploreScene::handleRandomEvent() {
  std::string kind;
  try {
    kind = _lastReply.getRandomEventType();
    // An ambush without its ambusher ends as the other inconsistent replies do.
    if (kind == "Gank") _lastReply.getGankOpponent();
  } catch (...) {
    fatalError(-1, explore_scene::errorText(5));
    return true;
  }
  _hintHolder = DialogLayer::create();
  engine::Node* event = loadCCB("CCBPublish/CCB/RandomEvent_" + kind + ".ccbi");
  if (event) _hintHolder->addChild(event);
  if (root()) root()->addChild(_hintHolder.get());
  engine::Retained<ExploreScene> self(this);
  engine::Retained<engine::Node> keepEvent(event);
  CallbackHelper* fight = CallbackHelper::create([self, keepEvent] {
    if (keepEvent && keepEvent->parent()) keepEvent->removeFromParent(true);
    self->enterBattleScene(self->_lastReply, false);
  });
  GankConfirm* confirm = nullptr;
  if (kind == "Gank" && root()) {
    confirm = GankConfirm::make("gank", _lastReply.getGankOpponent());
    if (confirm) {
      confirm->setOnCompleteCallback(fight);
      root()->addChild(confirm);
      confirm->setVisible(false);
    }
  }
  engine::Retained<GankConfirm> keepConfirm(confirm);
  CallbackHelper* afterEvent = confirm ? CallbackHelper::create([keepConfirm] { keepConfirm->show(); }) : fight;
  if (event) {
    playCCBAnimation(event, "event", afterEvent);
  } else {
    afterEvent->scheduleOnce();
  }
  _hintHolder->show();
  return true;
}

void ExploreScene::afterObjects(bool arrived, bool autoContinue) {
  // Only a stop whose objects are dealt with becomes the place to move back to. An unbeaten
  // monster makes whenPlayerStopped return before this method, so a defeat leads back to the stop
  // before it.
  _lastStopInstance = getCurrentLocationInstanceId();
  engine::Log::logf(engine::LogLevel::Debug, explore_scene::kLogTag, "Player location instance id %d",
                    _lastStopInstance);
  updatePlayerData();
  updateWinRate();
  if (hasArrivedDestination()) {
    if (_hud) _hud->disableHudButtons();
    engine::Node* marker = loadCCB("CCBPublish/CCB/Test_MapEnd.ccbi");
    engine::Retained<ExploreScene> self(this);
    if (!marker) {
      CallbackHelper::create([self] { self->ending(); })->scheduleOnce();
      return;
    }
    marker->setPosition(getPlayerPosition());
    addChild(marker, kMarkerZ);
    engine::Retained<engine::Node> keep(marker);
    playCCBAnimation(marker, explore_scene::kDefaultTimeline, CallbackHelper::create([self, keep] {
                       keep->removeFromParent(true);
                       self->ending();
                     }));
    return;
  }
  User* user = User::Self();
  if (user->level > _rememberedLevel) {
    // Raised before the dialog opens, so the restarted stop does not show it again. Going from
    // level 4 to 6 at once gives one dialog, for level 6.
    _rememberedLevel = user->level;
    if (ConfirmDialog* dialog = LevelUpConfirmDialog::create(user->level, user->getControl()); dialog && root()) {
      engine::Retained<ExploreScene> self(this);
      dialog->setOnCompleteCallback(CallbackHelper::create([self] {
        if (self->_hud) self->_hud->enableHudButtons();
        self->whenPlayerStopped(true);
      }));
      root()->addChild(dialog);
      if (_hud) _hud->disableHudButtons();
      dialog->show(kDialogGapSeconds);
      return;
    }
  }
  GameManager::sharedGameManager()->launchTutorialFromUI("pve-pos", root());
  playIdleAnimation();
  readCandidates(getPlayerLocation());
  if (_candidates.size() >= 2) {
    displayArrows(_candidates);
    if (_hud) {
      _hud->showChooseButton();
      _hud->showOkButton();
      _hud->enableHudButtons();
    }
  } else if (_candidates.size() == 1) {
    // Walking on alone needs a real arrival. Stops restarted after a battle, an error or a
    // pre-battle dialog pass false, so the player gets an arrow and chooses when to go.
    if (arrived && autoContinue) {
      engine::Retained<ExploreScene> self(this);
      after("walk-on", kAutoWalkSeconds, [self](float) { self->forwardPlayerAlongDirection(); });
    } else {
      displayArrow(_candidates.front());
      if (_hud) _hud->enableHudButtons();
    }
  } else {
    fatalError(-1, explore_scene::errorText(6));
  }
}

void ExploreScene::removeObjectAtPlayerLocationByName(const std::string& name) {
  for (const MapObject& entry : getObjectsAtLocation(getPlayerLocation()))
    if (entry.name == name) {
      if (entry.node) consume(entry.node.get());
      return;
    }
}

void ExploreScene::playGoldAnimation(int gold) {
  if (gold > 0 && _goldMarker) {
    if (engine::Node* label = nodeByTagPath(_goldMarker, {1, 1})) setLabelText(label, "+" + std::to_string(gold));
    engine::Retained<engine::Node> marker(_goldMarker);
    playCCBAnimation(_goldMarker, "PickupMoney", CallbackHelper::create([marker] { marker->setVisible(false); }));
  }
  if (_hud) _hud->playGoldAnimation();
}

// Fills BattleScene's static settings and then pushes the scene, so they must be set before the
// push. The finish callback leads to OnBattleEnd, after a replay as well as after the first
// showing.
void ExploreScene::enterBattleScene(const PvEServerResponse& reply, bool replaying) {
  Json::Value script = reply.getFightMsg();
  if (reply.isRandomEventBattle()) {
    try {
      if (reply.getRandomEventType() == "Gank") {
        RobPlayer opponent = reply.getGankOpponent();
        BattleScene::setTargetRoleInfo(opponent.getRoleName(), opponent.getLevel());
      }
    } catch (...) {
      fatalError(-1, explore_scene::errorText(5));
      return;
    }
  }
  engine::Retained<ExploreScene> self(this);
  CallbackHelper* done = CallbackHelper::create([self] { self->OnBattleEnd(BattleScene::isWin()); });
  // The opening map plays a local battle script with a fixed layout; the fight in the reply and
  // the stage lookup below are not used for it.
  if (_mapId == kOpeningMap) {
    Json::Value show;
    loadJsonFile(engine::Files::shared().resolve("Json/battleshow.json"), show);
    BattleScene::setBattleRuntimeData(show);
    BattleScene::setSceneCCB("BattleScene_Boss");
    BattleScene::setCompletedCallBack(done);
    GameManager::sharedGameManager()->pushSceneWithID(kSceneBattle, kTransitionFade);
    return;
  }
  if (_hintHolder) {
    _hintHolder->removeFromParent(true);
    _hintHolder.reset();
  }
  std::string layout;
  // The layout comes from the stage row for this map and location instance. Without a row the name
  // stays empty, and setSceneCCB is given an empty string.
  if (const PveAllPrototype* stage =
          DBTableBase<PveAllPrototype, int>::findByID(PveAllPrototype::calcId(_mapId, getCurrentLocationInstanceId())))
    layout = stage->sceneId;
  // Only a plain name may become the battle layout's file name.
  BattleScene::setSceneCCB(asset_names::isPlain(layout) && layout.find('.') == std::string::npos ? layout : "");
  const Json::Value& reason = script["reason"];
  BattleScene::setReason(reason.isInt() ? reason.asInt() : 0);
  BattleScene::setBattleRuntimeData(script);
  BattleScene::setCompletedCallBack(done);
  BattleScene::setReplaying(replaying);
  GameManager::sharedGameManager()->pushSceneWithID(kSceneBattle, kTransitionFade);
}

void ExploreScene::OnBattleEnd(bool win) {
  _continueAfterDefeat = false;
  GameManager::sharedGameManager()->popScene(kTransitionFade);
  // A beaten object is consumed here, before the dialogs, so the stop that battleEnd starts passes
  // it by. After a defeat it stays until afterBattleDialogs knows the player's choice.
  if (win) {
    removeObjectAtPlayerLocationByName("Monster");
    removeObjectAtPlayerLocationByName("RandomEvent");
  }
  engine::Retained<ExploreScene> self(this);
  auto* player = new SequentialUIPlayer(root(), CallbackHelper::create([self, win] {
                                          self->_resultQueue = nullptr;
                                          self->afterBattleDialogs(win);
                                        }));
  if (win)
    if (PvEDialogLayer* story = getBattleDialog("Dialog_AftBattle", getPlayerLocation())) player->add(story);
  if (_mapId == kOpeningMap) {
    player->show(kDialogGapSeconds);
    return;
  }
  CallbackHelper* replay = CallbackHelper::create([self] {
    // A replay drops the remaining result dialogs first, since its battle ends in OnBattleEnd
    // again, which builds a new queue.
    SequentialUIPlayer::abort(self->_resultQueue);
    self->_resultQueue = nullptr;
    self->enterBattleScene(self->_lastReply, true);
  });
  ExploreBattleResults::queue(player, this, win, replay,
                              CallbackHelper::create([self] { self->_continueAfterDefeat = true; }),
                              CallbackHelper::create([self] { self->_continueAfterDefeat = false; }));
  _resultQueue = player;
  player->show(kDialogGapSeconds);
}

void ExploreScene::afterBattleDialogs(bool win) {
  bool plainBattle = !_lastReply.isRandomEventBattle() || _lastReply.isWorldGrassRandomEventBattle();
  // A defeat in a plain battle either carries on past the object or moves the player back. To
  // carry on, the object is consumed and the server is asked with the after-defeat step type; the
  // stop that battleEnd starts then waits for that reply.
  if (!win && plainBattle) {
    if (_continueAfterDefeat) {
      removeObjectAtPlayerLocationByName("Monster");
      removeObjectAtPlayerLocationByName("RandomEvent");
      _stoppedByError = false;
      _awaitingReply = true;
      requestForwarding(getCurrentLocationInstanceId(), true);
    } else {
      moveBackToLastStop();
    }
  } else if (!win && GameManager::isGrassMap(_mapId)) {
    // A lost ambush or farm event on a grass map is used up as a won one is, so its battle is not met again
    // at once.
    removeObjectAtPlayerLocationByName("RandomEvent");
  }
  engine::Retained<ExploreScene> self(this);
  // Each outcome ends in a new stop, started from a zero-delay timer and not from inside the
  // queue's callback.
  after("battle-end", 0, [self](float) { self->battleEnd(); });
}

void ExploreScene::battleEnd() { whenPlayerStopped(false); }

void ExploreScene::ending() { ExploreCompletion::show(this); }
