/*
 * Moves the player along the map and keeps each walk in step with the server.
 * forwardPlayerAlongDirection checks energy, finds the target instance, starts the motions and
 * sends the request, so walk and reply run side by side and whenPlayerStopped waits for the later
 * one. recv stores the reply in _lastReply, which the stop then plays. Failures go through error,
 * which lets the stop go on after confirmation, or fatalError, which leaves for the main menu. A
 * reply that places the player elsewhere goes through resync.
 */
#include "modes/explore/ExploreScene.h"

#include <json/json.h>
#include <algorithm>
#include <stdexcept>

#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "base/ValueFormat.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "modes/explore/ExploreHudLayer.h"
#include "modes/explore/ExplorePosts.h"
#include "modes/explore/ExploreSceneShared.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"

namespace {

constexpr const char* kDustLayout = "CCBPublish/MapObjects/Dust.ccbi";
constexpr int kCodeLostSession = 5;
constexpr int kCodeElsewhere = 232;
constexpr int kStepType = 2;
constexpr int kStepAfterDefeat = 5;

// A missing or non-integer code gives 0, which recv takes as success. Indexing a missing errorCode
// yields a null value, so the second lookup finds nothing and does not fail.
int codeOf(const Json::Value& reply) {
  const Json::Value& code = reply["errorCode"]["code"];
  return code.isInt() ? code.asInt() : 0;
}

std::string descOf(const Json::Value& reply) {
  const Json::Value& desc = reply["errorCode"]["desc"];
  return desc.isString() ? desc.asString() : std::string();
}

}  // namespace

void ExploreScene::goClicked() {
  if (_candidates.size() > 1) _candidates.resize(1);
  forwardPlayerAlongDirection();
}

void ExploreScene::walkOnly(const std::string& direction) {
  _candidates = {direction};
  forwardPlayerAlongDirection();
}

void ExploreScene::chooseClicked() {
  if (_candidates.empty()) return;
  // The front entry is the selected direction. Rotating A, B, C gives B, C, A, so repeated taps go
  // round the list, and goClicked then keeps only the front.
  std::rotate(_candidates.begin(), _candidates.begin() + 1, _candidates.end());
  removeArrows();
  displayArrows(_candidates);
}

void ExploreScene::forwardPlayerAlongDirection() {
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  if (User::Self()->energy < (row ? row->consume : 0)) {
    popOutOfEnergyUI();
    return;
  }
  updatePlayerSprite();
  updatePlayerDirection();
  _lastReply = PvEServerResponse();
  // A second tap during a walk must not start another walk or request; whenPlayerStopped clears
  // the flag once the reply is in.
  if (_walking) return;
  _walking = true;
  removeArrows();
  if (_hud) {
    _hud->disableHudButtons();
    _hud->hideChooseButton();
    _hud->hideOkButton();
  }
  _target = getNextLocationInstanceId();
  if (_target == -1) {
    fatalError(-1, explore_scene::errorText(1));
    return;
  }
  forwardPlayerAlongDirectionBy(kSearchTiles);
  _stoppedByError = false;
  _awaitingReply = true;
  requestForwarding(_target, false);
}

// Looks in a straight line from the tile next to the player and returns the first instance found,
// or -1 within kSearchTiles. From (3,4) with step (1,0) and an instance at (5,4), it tests (4,4),
// then returns the one at (5,4).
int ExploreScene::getNextLocationInstanceId() const {
  if (_candidates.empty()) return -1;
  engine::Point step = directionToDelta(_candidates.front());
  PvEMapLocation at = getPlayerLocation();
  for (int i = 0; i < kSearchTiles; ++i) {
    at = PvEMapLocation(at.x + step.x, at.y + step.y);
    int instance = _registry.instanceAt(at);
    if (instance != -1) return instance;
  }
  return -1;
}

// Builds the whole walk up front, following the direction stored on each tile. A tile that offers
// several, such as A/B, is passed only as the first one and with a single candidate chosen; a
// later fork ends the walk there. It also ends on the first tile with objects, or after the given
// number of tiles.
void ExploreScene::forwardPlayerAlongDirectionBy(int tiles) {
  const GameManager* gm = GameManager::sharedGameManager();
  std::vector<engine::Motion*> player;
  std::vector<engine::Motion*> camera{engine::motion::wait(gm->exploreCameraStartDelay)};
  _lastWalkSeconds = 0;
  _lastCameraSeconds = gm->exploreCameraStartDelay;
  PvEMapLocation at = getPlayerLocation();
  for (int i = 0; i < tiles; ++i) {
    std::vector<std::string> words = split(getDirectionAtLocation(at), "/");
    if (words.empty()) break;
    std::string direction = words.front();
    if (words.size() > 1) {
      if (i > 0 || _candidates.size() != 1) break;
      direction = _candidates.front();
    }
    engine::Point step = directionToDelta(direction);
    PvEMapLocation next(at.x + step.x, at.y + step.y);
    engine::Point position = convertFromTileLocationToMapPosition(next);
    engine::Point view = calcViewPointForPosition(position);
    if (i == 0) player.push_back(engine::motion::call([this] { playEnergyAnimation(); }));
    player.push_back(engine::motion::call([this] { playMoveAnimation(); }));
    player.push_back(engine::motion::wait(gm->exploreStepPreDelay));
    player.push_back(engine::motion::moveTo(gm->exploreStepMoveTime, position));
    // Captured by value, because at has moved on to later tiles by the time the dust is placed.
    PvEMapLocation left = at;
    player.push_back(engine::motion::call([this, left] {
      if (engine::Node* dust = loadCCB(kDustLayout)) {
        addChildAtLocation(dust, left);
        engine::Retained<engine::Node> keep(dust);
        playCCBAnimation(dust, explore_scene::kDefaultTimeline,
                         CallbackHelper::create([keep] { keep->removeFromParent(true); }));
      }
    }));
    player.push_back(engine::motion::call([this] { afterEachStep(); }));
    player.push_back(engine::motion::wait(gm->exploreStepPostDelay));
    camera.push_back(engine::motion::moveTo(gm->exploreCameraMoveTime, view));
    camera.push_back(engine::motion::wait(gm->exploreCameraPostDelay));
    _lastWalkSeconds += gm->exploreStepPreDelay + gm->exploreStepMoveTime + gm->exploreStepPostDelay;
    _lastCameraSeconds += gm->exploreCameraMoveTime + gm->exploreCameraPostDelay;
    at = next;
    if (_registry.hasObjects(at)) break;
  }
  if (player.empty()) {
    _lastCameraSeconds = 0;
    whenPlayerStopped(true);
    return;
  }
  // The stop is the last motion of the player's sequence, so stopping the layer's motions also
  // cancels it. That is why resync and error call whenPlayerStopped themselves. The camera runs on
  // the scene and has to be stopped separately.
  player.push_back(engine::motion::call([this] { whenPlayerStopped(true); }));
  _playerLayer->runMotion(engine::motion::sequence(player));
  runMotion(engine::motion::sequence(camera));
}

void ExploreScene::requestForwarding(int orderId, bool afterDefeat) {
  // A normal step on map 3 to instance 12 sends data={"type":2,"mapId":3,"orderId":12}; after a
  // defeat the type is 5.
  const std::string body = "data={\"type\":" + std::to_string(afterDefeat ? kStepAfterDefeat : kStepType) +
                           ",\"mapId\":" + std::to_string(_mapId) + ",\"orderId\":" + std::to_string(orderId) + "}";
  _pending = explore_posts::send(
      servlet::kPVEServlet, body, "", this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); }, true);
}

void ExploreScene::recv(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<ExploreScene> keep(this);
  _pending.reset();
  Json::Value reply;
  std::vector<char> bytes(response.body().begin(), response.body().end());
  // A body that is not a JSON object counts as a failed transfer, so the waiting stop ends.
  if (!response.succeeded() || !readJsonData(&bytes, reply) || !reply.isObject()) {
    _awaitingReply = false;
    error(-1, localizedString("error18"), true);
    return;
  }
  engine::Log::logf(engine::LogLevel::Info, explore_scene::kLogTag, "PvE response: %s", reply.toStyledString().c_str());
  _lastReply = PvEServerResponse(reply);
  User* user = User::Self();
  // Taken before LoadFromJson reads the reply into the user, so these are the counts from before
  // this step. checkUserData likewise runs while the user still holds the old values.
  _mapWins = user->pveWin;
  _mapLosses = user->pveFail;
  std::string reason = eventReason();
  GameEventManager::shared()->checkUserData(reply, reason.c_str());
  user->LoadFromJson(reply);
  // Cleared only after _lastReply is stored, since the waiting stop plays its objects from it. If
  // the code below is an error, _stoppedByError is set in this same call, before a retry can run.
  _awaitingReply = false;
  int code = codeOf(reply);
  if (code == 0) return;
  if (code == kCodeElsewhere) {
    resync(_lastReply);
    return;
  }
  engine::Log::logf(engine::LogLevel::Warn, explore_scene::kLogTag, "Request failed at %d: %s", _target,
                    descOf(reply).c_str());
  error(code, descOf(reply), true);
}

std::string ExploreScene::eventReason() const {
  if (GameManager::isGrassMap(_mapId)) return "草丛探秘";
  if (GameManager::isCaveMap(_mapId)) return "挑战洞窟";
  if (GameManager::isChallengeAreaMap(_mapId)) return "试炼之地";
  return "PVE_" + std::to_string(_mapId);
}

// Puts the player where the server says. An orderId of 0, or none, means the destination tile. The
// objects there are consumed and the pre-battle dialog is marked as seen, so the new stop does not
// play them from a reply that holds only the error.
void ExploreScene::resync(const PvEServerResponse& reply) {
  const Json::Value& order = reply["role"]["orderId"];
  int instance = order.isInt() ? order.asInt() : 0;
  PvEMapLocation tile = _destination;
  if (instance != 0) {
    if (!_registry.tileOf(instance, tile)) {
      // The server names an instance this map does not have: nothing to resync to.
      error(kCodeElsewhere, descOf(reply), true);
      return;
    }
  }
  // Both motions end before the player is placed; otherwise the old walk would carry on from the
  // new tile and end in another stop.
  if (_playerLayer) _playerLayer->stopAllMotions();
  stopAllMotions();
  for (const MapObject& entry : getObjectsAtLocation(tile))
    if (entry.node && entry.name != "Start" && entry.name != "End") consume(entry.node.get());
  try {
    _seenPreBattleDialogs.insert(getBattleDialogId("Dialog_PreBattle", tile));
  } catch (const std::logic_error&) {
  }
  setPlayerLocation(tile);
  whenPlayerStopped(false);
}

void ExploreScene::error(int code, const std::string& message, bool moveBack) {
  // Holds back stops and pending retries while the message is open. The confirm callback clears it
  // before calling whenPlayerStopped, which would otherwise return at once. A lost session goes to
  // the login instead.
  _stoppedByError = true;
  if (_playerLayer) _playerLayer->stopAllMotions();
  stopAllMotions();
  engine::Retained<ExploreScene> self(this);
  CallbackHelper* confirmed = CallbackHelper::create([self, code, moveBack] {
    if (code == kCodeLostSession) {
      GameManager::sharedGameManager()->returnToLogin();
      return;
    }
    if (moveBack) self->moveBackToLastStop();
    self->_stoppedByError = false;
    self->whenPlayerStopped(false);
  });
  if (_hud) {
    _hud->error(message, confirmed);
  } else {
    confirmed->scheduleOnce();
  }
}

void ExploreScene::moveBackToLastStop() {
  PvEMapLocation tile;
  if (_registry.tileOf(_lastStopInstance, tile)) setPlayerLocation(tile);
}

void ExploreScene::fatalError(int, const std::string& message) {
  // Stays set, because confirming leaves for the main menu and no further stop may run until then.
  _stoppedByError = true;
  CallbackHelper* confirmed = CallbackHelper::create(
      [] { GameManager::sharedGameManager()->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack); });
  if (_hud) {
    _hud->error(message, confirmed);
  } else {
    confirmed->scheduleOnce();
  }
}

void ExploreScene::onPveEnergyRefillFailed(const std::string& text) { error(-1, text); }

void ExploreScene::popOutOfEnergyUI() {
  if (_hud) _hud->disableHudButtons();
  if (!root()) return;
  engine::Retained<ExploreScene> self(this);
  CallbackHelper* buy = CallbackHelper::create([self] {
    RefillEnergyConfirmDialog* refill = RefillEnergyConfirmDialog::make(self->_userModel, "pve");
    if (!refill || !self->root()) return;
    // The new stop reads the candidates again, which goClicked may have cut to one. It passes
    // false so that the player is not walked on, and perhaps out of energy again, without a tap.
    refill->setOnCompleteCallback(CallbackHelper::create([self] { self->whenPlayerStopped(false); }));
    self->root()->addChild(refill);
    refill->show();
  });
  CallbackHelper* use = CallbackHelper::create([self] {
    if (self->_hud) self->_hud->popItemsUI();
  });
  CallbackHelper* back = CallbackHelper::create([self] {
    if (self->_hud) self->_hud->enableHudButtons();
    self->whenPlayerStopped(false);
  });
  RunOutOfEnergy* dialog = RunOutOfEnergy::make("pve", buy, use, back);
  if (!dialog) return;
  root()->addChild(dialog);
  engine::Node* parent = root();
  dialog->setOnDisplayDelegate(
      [parent](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("run-out-energy", parent); });
  dialog->show();
}

void ExploreScene::afterEachStep() {
  PvEMapLocation at = getPlayerLocation();
  engine::Log::logf(engine::LogLevel::Debug, explore_scene::kLogTag, "Player location (%u,%u)",
                    static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
}

void ExploreScene::playEnergyAnimation() {
  if (!_energyMarker) return;
  engine::Retained<engine::Node> marker(_energyMarker);
  playCCBAnimation(_energyMarker, "Energy", CallbackHelper::create([marker] { marker->setVisible(false); }));
}
