/*
 * Runs the tower's main screen. Entering it requests the run's state; replies pass through
 * mergedReply, which updates the player, and then either setCheckPoint draws the run or
 * setFirstCheckPoint draws the screen without one. The state and the widget pointers are static,
 * so other screens can push a new state without holding the instance, and the pointers have to be
 * cleared as instances come and go. Drawing reads the static state, so loadTowerState or
 * clearTowerState must run first. Tapping an enemy team opens the pre-battle screen for that floor
 * and team.
 */
#include "modes/tower/GeocentricAdventureScene.h"

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/FormationPrototype.h"
#include "data/GAFormationPrototype.h"
#include "data/L10NPrototype.h"
#include "data/NpcPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/ReadJsonValue.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapItem.h"
#include "modes/ModeMessages.h"
#include "modes/ModeRequest.h"
#include "modes/tower/GADialogue.h"
#include "modes/tower/GAFightCell.h"
#include "modes/tower/GAHelpLayer.h"
#include "modes/tower/GAHeroCell.h"
#include "modes/tower/GAMap.h"
#include "modes/tower/GAReadyForBattleLayer.h"
#include "modes/tower/GASelectHeroLayer.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"

#include <cstdio>

namespace {

// Keys into the player's limits; rebuildCounters subtracts the values found there from the
// allowances.
constexpr int kResetLimit = 6;
constexpr int kRevivalLimit = 8;
constexpr int kTeams = 3;
const char kLogTag[] = "tower";
// The event bus's reasons for what each tower reply changes of the player.
const char kEnterReason[] = "地心探险";
const char kResetReason[] = "地心探险重置";
const char kRevivalReason[] = "地心探险复活";
const char kPrizeReason[] = "地心探险宝箱";
// The map's x offsets of check points 3 to 17.
constexpr float kMapOffsets[] = {-50,   -308,  -422,  -556,  -608,  -818,  -1029, -1215,
                                 -1179, -1358, -1511, -1732, -1871, -2038, -2080};

GameManager* manager() { return GameManager::sharedGameManager(); }

// Accepts null because the widgets are static pointers: they are null before the layout binds them
// and after the screen is gone, while setCheckPoint can still be called.
void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// One enemy team of the floor shown last, its empty sites left out.
struct EnemyLists {
  int teamId = 0;
  // The three lists run in parallel: element i of each describes the same enemy. As empty sites
  // are skipped, i is not a site number.
  std::vector<int> levels;
  std::vector<int> skinIds;
  std::vector<int> rarities;
};
// Team n of the floor, counted from 1, is element n - 1. Both the fight rows and their tap
// handlers read this.
std::array<EnemyLists, 3> s_enemies;

void setEnabled(engine::TapItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

// Returns a reference, so the fallback is a static array that outlives the call. Callers can loop
// over the result without testing for a missing or mistyped member.
const Json::Value& arrayMember(const Json::Value& object, const char* key) {
  static const Json::Value empty(Json::arrayValue);
  return object.isObject() && object[key].isArray() ? object[key] : empty;
}

// The last floor's status: 1 its box waits, 2 the box is taken.
int lastFloorStatus() {
  const Json::Value& floors = arrayMember(GeocentricAdventureScene::_value, "towerMsg");
  // No floors at all gives 0, the same answer as a last floor not yet passed.
  return floors.empty() ? 0 : readJsonValue("status", floors[floors.size() - 1], 0);
}

// The key names are parameters because the player's heroes and the borrowed ones spell the same
// fields differently, "skinId" against "skin_id" for example. "index" is common to both.
GABattleHero heroOf(const Json::Value& entry, const char* levelKey, const char* skinKey, const char* rarityKey) {
  GABattleHero hero;
  hero.level = readJsonValue(levelKey, entry, 0);
  hero.skinId = readJsonValue(skinKey, entry, 0);
  hero.rarity = readJsonValue(rarityKey, entry, 0);
  hero.index = readJsonValue("index", entry, 0);
  return hero;
}

}  // namespace

// Floors start at check point 2: element k of "towerMsg" belongs to check point k + 2.
int GeocentricAdventureScene::_currentCheckPoint = GeocentricAdventureScene::kFirstCheckPoint;
// The last state received, kept whole. floorOf and getFriendValueByIndex return references into
// it, so these must not be held across a load or a clear.
Json::Value GeocentricAdventureScene::_value;
std::vector<GABattleUserHero> GeocentricAdventureScene::s_gaBattleUserHeroes;
std::vector<GABattleFriendHero> GeocentricAdventureScene::s_gaBattleFriendHeroes;
std::array<GeocentricAdventureScene::NpcTeam, 3> GeocentricAdventureScene::s_gaBattleNpcHeroes;
int GeocentricAdventureScene::s_resetCount = 0;
int GeocentricAdventureScene::s_revivalFreeCount = 0;
// True from init until one of the two check point methods has drawn the screen.
bool GeocentricAdventureScene::s_isEnter = false;
GeocentricAdventureScene* GeocentricAdventureScene::s_sharedInstance = nullptr;
// The widget pointers from here on are not retained; they belong to the layout of the instance
// loaded last.
engine::ScrollArea* GeocentricAdventureScene::_map = nullptr;
engine::Node* GeocentricAdventureScene::_readyLayer = nullptr;
engine::Node* GeocentricAdventureScene::_fightLayer = nullptr;
engine::Node* GeocentricAdventureScene::_boxLayer = nullptr;
std::array<GAHeroCell*, GeocentricAdventureScene::kHeroCells> GeocentricAdventureScene::_heroCells{};
engine::Node* GeocentricAdventureScene::_currentStar = nullptr;
engine::Node* GeocentricAdventureScene::_starCount = nullptr;
engine::TapItem* GeocentricAdventureScene::_goldenBox = nullptr;
engine::TapItem* GeocentricAdventureScene::_silverBox = nullptr;
engine::TapItem* GeocentricAdventureScene::_bronzeBox = nullptr;
engine::TapItem* GeocentricAdventureScene::_reviveButton = nullptr;
engine::TapItem* GeocentricAdventureScene::_resetButton = nullptr;
engine::Node* GeocentricAdventureScene::_revivalNumFreeCount = nullptr;
engine::Node* GeocentricAdventureScene::_resetNumCount = nullptr;
engine::Node* GeocentricAdventureScene::_animAddNumber = nullptr;
engine::Node* GeocentricAdventureScene::_animMinusNumber = nullptr;
engine::Node* GeocentricAdventureScene::_getBoxLabel = nullptr;
engine::Node* GeocentricAdventureScene::_hasBoxLabel = nullptr;
GAMap* GeocentricAdventureScene::_gaMap = nullptr;

engine::Scene* GeocentricAdventureScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneGeocentricAdventure);
  // Loading runs the constructor and the binding, so the widgets are in place before the instance
  // is recorded. If the layout fails to load, the scene is still returned, without a child.
  if (engine::Node* root = loadCCB(kLayout, "GeocentricAdventureScene", GeocentricAdventureSceneLoader::loader())) {
    scene->addChild(root);
    s_sharedInstance = dynamic_cast<GeocentricAdventureScene*>(root);
  }
  return scene;
}

GeocentricAdventureScene* GeocentricAdventureScene::create() {
  return engine::makeAutoreleased<GeocentricAdventureScene>();
}

GeocentricAdventureScene::GeocentricAdventureScene() {
  // The pointers are static and may still refer to the widgets of an earlier instance, so they are
  // emptied before this one binds its own.
  clearMembers();
  _members.add("_map", &_map);
  _members.add("_readyLayer", &_readyLayer);
  _members.add("_fightLayer", &_fightLayer);
  _members.add("_boxLayer", &_boxLayer);
  for (int i = 0; i < kHeroCells; ++i)
    _members.add("_heroCell" + std::to_string(i), &_heroCells[static_cast<std::size_t>(i)]);
  _members.add("_currentStar", &_currentStar);
  _members.add("_starCount", &_starCount);
  _members.add("_goldenBox", &_goldenBox);
  _members.add("_silverBox", &_silverBox);
  _members.add("_bronzeBox", &_bronzeBox);
  _members.add("_reviveButton", &_reviveButton);
  _members.add("_resetButton", &_resetButton);
  _members.add("_revivalNumFreeCount", &_revivalNumFreeCount);
  _members.add("_resetNumCount", &_resetNumCount);
  _members.add("_animAddNumber", &_animAddNumber);
  _members.add("_animMinusNumber", &_animMinusNumber);
  _members.add("_getBoxLabel", &_getBoxLabel);
  _members.add("_hasBoxLabel", &_hasBoxLabel);
}

GeocentricAdventureScene::~GeocentricAdventureScene() {
  // A newer instance may already have taken over. The older one must then leave the shared
  // pointers alone, or it would wipe the widgets of the screen now in use.
  if (s_sharedInstance != this) return;
  s_sharedInstance = nullptr;
  clearMembers();
}

void GeocentricAdventureScene::clearMembers() {
  _map = nullptr;
  _readyLayer = _fightLayer = _boxLayer = nullptr;
  _heroCells = {};
  _currentStar = _starCount = nullptr;
  _goldenBox = _silverBox = _bronzeBox = _reviveButton = _resetButton = nullptr;
  _revivalNumFreeCount = _resetNumCount = _animAddNumber = _animMinusNumber = nullptr;
  _getBoxLabel = _hasBoxLabel = nullptr;
  _gaMap = nullptr;
}

bool GeocentricAdventureScene::init() {
  if (!InputLayer::init()) return false;
  s_isEnter = true;
  return true;
}

void GeocentricAdventureScene::onLayoutLoaded(engine::Node* node, engine::NodeBuilder*) {
  // Other nodes' layouts can report here too; the map is looked for just once this screen's own
  // tree is complete.
  if (node != this) return;
  // The map isn't bound by name but found by type among the children of the scroll area's
  // container. Without it _gaMap stays null, and the drawing methods skip the map and count zero
  // stars.
  if (_map && _map->container())
    for (engine::Node* child : _map->container()->children())
      if (auto* map = dynamic_cast<GAMap*>(child)) _gaMap = map;
  if (_gaMap) _gaMap->setMapCells();
}

bool GeocentricAdventureScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GeocentricAdventureScene::bindTap(engine::RefCounted* target,
                                                                   const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "onClickCheckHeroes") return [this](engine::Node* sender) { onClickCheckHeroes(sender); };
  if (name == "onClickHelp") return [this](engine::Node* sender) { onClickHelp(sender); };
  if (name == "onClickResetLevel") return [this](engine::Node* sender) { onClickResetLevel(sender); };
  if (name == "onClickResetHero") return [this](engine::Node* sender) { onClickResetHero(sender); };
  // The three boxes share a handler because the prize request doesn't say which one was tapped.
  if (name == "onClickGoldenBox" || name == "onClickSilverBox" || name == "onClickBronzeBox")
    return [this](engine::Node* sender) { onClickBox(sender); };
  return {};
}

void GeocentricAdventureScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  // Sent when the transition ends and not from init, so the state is asked for again each time
  // this event arrives.
  send(mode_message::kEnterTower, Json::Value(), &GeocentricAdventureScene::onEnterReply);
}

// Shows the activity indicator that mergedReply hides, so a handler passed here has to go through
// mergedReply, on failure as well.
void GeocentricAdventureScene::send(const char* type, const Json::Value& data,
                                    void (GeocentricAdventureScene::*handler)(WebSocketDelegate*, JsonResponse*)) {
  manager()->showActivityIndicator(this);
  JsonRequest* request = makeModeRequest(type, data);
  request->setResponseCallback(this, handler);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

// Gives the reply's data, or null when there is no reply or its code is refused. The pointer leads
// into the response, so it is good only as long as the response is.
const Json::Value* GeocentricAdventureScene::mergedReply(JsonResponse* response, const char* reason) {
  manager()->hideActivityIndicator();
  if (!response || !manager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr))
    return nullptr;
  const Json::Value& data = response->getData();
  // Runs before the load, while the player still holds the values from before this reply.
  GameEventManager::shared()->checkUserData(data, reason);
  User::Self()->LoadFromJson(data);
  return &data;
}

void GeocentricAdventureScene::onEnterReply(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value* data = mergedReply(response, kEnterReason);
  if (!data) return;
  // A status of 0 means no run and 1 a run to draw; anything else, a missing status included, is
  // logged and leaves the screen unchanged.
  const Json::Value& status = data->isObject() ? (*data)["status"] : Json::Value::nullSingleton();
  if (status.isInt() && status.asInt() == 0) {
    clearTowerState();
    setFirstCheckPoint();
    return;
  }
  if (!status.isInt() || status.asInt() != 1) {
    engine::Log::write(engine::LogLevel::Error, kLogTag, "ERROR!!!");
    return;
  }
  // data is known to be an object here, since an integer status was read from it. An "errorCode"
  // that isn't an object counts as code 0.
  const Json::Value& error = (*data)["errorCode"];
  const int code = error.isObject() ? readJsonValue("code", error, 0) : 0;
  if (code != 0) {
    manager()->showMessageBox(readJsonValue("desc", error, std::string()));
    return;
  }
  setCheckPoint(*data);
}

void GeocentricAdventureScene::onRevivalReply(WebSocketDelegate*, JsonResponse* response) {
  if (const Json::Value* data = mergedReply(response, kRevivalReason)) setCheckPoint(*data);
}

void GeocentricAdventureScene::onResetReply(WebSocketDelegate*, JsonResponse* response) {
  // The reply's data updates the player but isn't read as a tower state: the run is emptied
  // locally. The player's new limits are in place by then, so the counters come out current.
  if (!mergedReply(response, kResetReason)) return;
  clearTowerState();
  setFirstCheckPoint();
}

void GeocentricAdventureScene::onPrizeReply(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value* data = mergedReply(response, kPrizeReason);
  if (!data) return;
  // Drawn before the drop is looked at, so the box's new state shows even when the reply brings no
  // items.
  setCheckPoint(*data);
  _prize = *data;
  if (!data->isObject() || !data->isMember("drop")) return;
  PvEServerResponse reply(*data);
  PvEServerResponse::ItemList items = reply.getItemsFromJson((*data)["drop"], true);
  engine::Scene* running = engine::Stage::shared().running();
  if (items.empty() || !running) return;
  auto* player = new SequentialUIPlayer(running, CallbackHelper::create([] {}));
  // Adds one dialog per item, and an item for which none could be made is left out. The dialogs
  // play on the running scene, which may be another than this one.
  for (const auto& [item, count] : items)
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  player->show(0);
}

// Draws the screen without a run: the ready layer in place of fights and box, and empty hero
// cells. It leaves the stored heroes and floors as they are, so its callers run clearTowerState
// first.
void GeocentricAdventureScene::setFirstCheckPoint() {
  int stars = 0;
  if (_gaMap) {
    _gaMap->setMapCells();
    _gaMap->setAnimation(kFirstCheckPoint);
    _gaMap->setProgressLocked(kFirstCheckPoint);
  }
  _currentCheckPoint = kFirstCheckPoint;
  if (_gaMap) stars = _gaMap->setCurrentProgressCpAndGetStarCount(kFirstCheckPoint);
  s_isEnter = false;
  setLabelText(_starCount, std::to_string(stars));
  setLabelText(_currentStar, std::to_string(stars));
  setMapOffset(kFirstCheckPoint);
  for (GAHeroCell* cell : _heroCells) clearHeroCell(cell);
  setShown(_readyLayer, true);
  setShown(_fightLayer, false);
  setShown(_boxLayer, false);
  // Without a run there is nothing to revive or reset.
  setEnabled(_reviveButton, false);
  setEnabled(_resetButton, false);
  rebuildCounters();
  drawCounters(false);
}

void GeocentricAdventureScene::setCheckPoint(const Json::Value& state) {
  // Comes first because all the drawing below reads the static state, including the check point
  // that this call works out.
  loadTowerState(state);
  drawHeroes();
  const int checkPoint = _currentCheckPoint;
  const int last = lastFloorStatus();
  // Status 1 or 2 on the last floor means that the fights are over, so the box labels and buttons
  // are set; otherwise the run goes on and both run buttons are enabled.
  if (last == 1 || last == 2) {
    const bool waiting = last == 1;
    setShown(_getBoxLabel, waiting);
    setShown(_hasBoxLabel, !waiting);
    for (engine::TapItem* box : {_goldenBox, _silverBox, _bronzeBox}) setEnabled(box, waiting);
  } else {
    setEnabled(_reviveButton, true);
    setEnabled(_resetButton, true);
  }
  setLevel(checkPoint);
  int stars = 0;
  if (_gaMap) {
    _gaMap->setMapCells();
    _gaMap->setAnimation(checkPoint);
    _gaMap->setProgressLocked(checkPoint);
    stars = _gaMap->setCurrentProgressCpAndGetStarCount(checkPoint);
  }
  s_isEnter = false;
  setLabelText(_starCount, std::to_string(stars));
  setLabelText(_currentStar, std::to_string(stars));
  setMapOffset(checkPoint);
  // Follows setLevel, which shows the box layer, and needs the star count from the map to choose
  // the box.
  if (checkPoint == kLastCheckPoint) drawBox(stars, last == 1);
  // Resets left never show below zero here; free revivals are shown as they are, negative too.
  drawCounters(true);
  // Has the last word on the reset button: with no resets left it ends up disabled, even where the
  // lines above or drawBox enabled it.
  setEnabled(_resetButton, s_resetCount >= 1);
}

void GeocentricAdventureScene::drawCounters(bool clampResets) {
  // With s_resetCount at -1, clamping shows "0"; without it the label reads "-1".
  setLabelText(_resetNumCount, std::to_string(clampResets && s_resetCount < 1 ? 0 : s_resetCount));
  setLabelText(_revivalNumFreeCount, std::to_string(s_revivalFreeCount));
}

void GeocentricAdventureScene::clearHeroCell(GAHeroCell* cell) {
  if (!cell) return;
  cell->setEnableButton(false);
  cell->setCard(Card::NullCard());
}

void GeocentricAdventureScene::drawHeroes() {
  // loadTowerState adds one hero per formation entry in the same order, so i addresses both. The
  // hit points are read from the entry because the stored hero isn't given them.
  const Json::Value& formation = arrayMember(_value, "formation");
  for (std::size_t i = 0; i < _heroCells.size(); ++i) {
    GAHeroCell* cell = _heroCells[i];
    if (!cell) continue;
    // A cell the run leaves empty shows nothing rather than the last run's hero.
    if (i >= s_gaBattleUserHeroes.size()) {
      clearHeroCell(cell);
      continue;
    }
    const GABattleUserHero& hero = s_gaBattleUserHeroes[i];
    const Json::Value& entry = formation[static_cast<Json::ArrayIndex>(i)];
    cell->setEnableButton(false);
    cell->setBlood(readJsonValue("curHP", entry, 0), readJsonValue("maxHP", entry, 0));
    cell->setCard(hero.level, hero.skinId, hero.rarity);
  }
}

void GeocentricAdventureScene::drawBox(int stars, bool waiting) {
  setEnabled(_reviveButton, false);
  setEnabled(_resetButton, true);
  // All three are hidden first, so a box shown earlier doesn't stay beside the new one, and none
  // is left once the prize is taken.
  for (engine::TapItem* box : {_goldenBox, _silverBox, _bronzeBox}) setShown(box, false);
  if (!waiting) return;
  const WorldParPrototype& par = WorldParPrototype::shared();
  // Tested from the highest threshold down. If gold needed 40 stars and silver 30, 35 stars would
  // fail the first test and show the silver box.
  if (stars >= par.towergboxminstar)
    setShown(_goldenBox, true);
  else if (stars >= par.towersboxminstar)
    setShown(_silverBox, true);
  else
    setShown(_bronzeBox, true);
}

float GeocentricAdventureScene::mapOffsetOf(int checkPoint) {
  // The table starts at check point 3, so 3 reads element 0, -50, and 17 reads element 14, -2080.
  // Others get 0. Raising kLastCheckPoint needs more offsets, or the index would run past the
  // table.
  if (checkPoint < 3 || checkPoint > kLastCheckPoint) return 0;
  return kMapOffsets[checkPoint - 3];
}

void GeocentricAdventureScene::setMapOffset(int checkPoint) {
  if (!_map) return;
  _map->setOffset(engine::Point(mapOffsetOf(checkPoint), 0), true);
}

// Counts from the stored state, so the pre-battle rows can ask without an instance. An entry
// without "curHP" counts as dead.
int GeocentricAdventureScene::getUserHeroAliveCount() {
  int alive = 0;
  for (const Json::Value& entry : arrayMember(_value, "formation"))
    if (readJsonValue("curHP", entry, 0) > 0) ++alive;
  return alive;
}

void GeocentricAdventureScene::setLevel(int checkPoint) {
  // Check points below 2 have no floor, so the layers stay as they were.
  if (checkPoint < 2 || checkPoint > kLastCheckPoint) return;
  const bool box = checkPoint == kLastCheckPoint;
  setShown(_readyLayer, false);
  setShown(_fightLayer, !box);
  setShown(_boxLayer, box);
  // The last check point has a box and no enemies, so the rows are not filled.
  if (box) return;
  rebuildNpcTeams(checkPoint);
  const Json::Value& floor = floorOf(checkPoint);
  const int status = readJsonValue("status", floor, 0);
  const int score = readJsonValue("score", floor, 0);
  for (int n = 1; n <= kTeams; ++n) {
    engine::Node* row = _fightLayer ? _fightLayer->childByTag(n) : nullptr;
    auto* cell = dynamic_cast<GAFightCell*>(row);
    if (!cell) continue;
    const EnemyLists& enemy = s_enemies[static_cast<std::size_t>(n - 1)];
    const GAFormationPrototype* team = DBTableBase<GAFormationPrototype, int>::findByID(enemy.teamId);
    cell->setGAHero(enemy.levels, enemy.skinIds, enemy.rarities);
    cell->setInfo(team ? team->cardnum : 0, n);
    // The first flag marks the row whose number equals the floor's "score" once its status is 1;
    // the second is true for all rows while the status is 0.
    cell->setState(status == 1 && score == n, status == 0);
    // Captures just the two numbers. Living heroes and the team are looked up at the tap, so they
    // come from the state held at that moment.
    cell->setDelegate([checkPoint, n](GAFightCell* clicked) {
      // With no hero alive the player gets a message, and the pre-battle scene isn't opened.
      if (getUserHeroAliveCount() < 1) {
        manager()->showMessageBox(localizedString("error59"));
        return;
      }
      clicked->setTag(n - 1);
      engine::Scene* scene = manager()->pushSceneWithID(kSceneGAReadyForBattle, kTransitionFadeBack);
      const GAFormationPrototype* team =
          DBTableBase<GAFormationPrototype, int>::findByID(s_enemies[static_cast<std::size_t>(n - 1)].teamId);
      if (!scene) return;
      // The pre-battle screen is found by type among the scene's children. For check point 5 and
      // row 2 it gets floor 4 and team number 1; an unknown team gives it id and count 0.
      for (engine::Node* child : scene->children())
        if (auto* ready = dynamic_cast<GAReadyForBattleLayer*>(child))
          ready->setInfo(checkPoint - 1, n - 1, team ? team->id : 0, team ? team->cardnum : 0);
    });
  }
}

void GeocentricAdventureScene::backClicked(engine::Node*) {
  manager()->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack);
}

void GeocentricAdventureScene::onClickCheckHeroes(engine::Node*) {
  GASelectHeroLayer* layer = GASelectHeroLayer::make();
  if (!layer || !parent()) return;
  // Filled before it joins the tree. Its result doesn't come back through a callback: after an
  // accepted reply the dialog calls the static setCheckPoint.
  layer->setInfo();
  parent()->addChild(layer);
  layer->show();
}

void GeocentricAdventureScene::onClickHelp(engine::Node*) {
  GAHelpLayer* help = GAHelpLayer::make();
  if (!help) return;
  addChild(help);
  help->show();
}

void GeocentricAdventureScene::onClickResetLevel(engine::Node*) {
  GADialogue* dialog = GADialogue::make("Reset");
  if (!dialog || !parent()) return;
  // The callback holds a reference to this screen, so confirming can't reach a destroyed object
  // even if the screen has left the stage meanwhile.
  engine::Retained<GeocentricAdventureScene> self(this);
  dialog->setConfirmCallback(CallbackHelper::create([self] { self->confirmReset(); }));
  parent()->addChild(dialog);
  dialog->display();
}

// Takes the same path as the reset dialog, but confirmRevival can still decline when gems are
// needed.
void GeocentricAdventureScene::onClickResetHero(engine::Node*) {
  GADialogue* dialog = GADialogue::make("Revive");
  if (!dialog || !parent()) return;
  engine::Retained<GeocentricAdventureScene> self(this);
  dialog->setConfirmCallback(CallbackHelper::create([self] { self->confirmRevival(); }));
  parent()->addChild(dialog);
  dialog->display();
}

void GeocentricAdventureScene::confirmReset() {
  // A waiting box is taken before the run is given up.
  if (lastFloorStatus() == 1)
    send(mode_message::kTowerGetPrize, Json::Value(), &GeocentricAdventureScene::onPrizeReply);
  // Goes out without waiting for the prize reply; each request has its own handler.
  send(mode_message::kTowerReset, Json::Value(), &GeocentricAdventureScene::onResetReply);
}

void GeocentricAdventureScene::confirmRevival() {
  // The gem check reads the price as the whole number it is.
  if (s_revivalFreeCount <= 0 && !manager()->checkGemIsEnough(WorldParPrototype::shared().towerreprice)) return;
  Json::Value data(Json::objectValue);
  data["floorId"] = _currentCheckPoint;
  send(mode_message::kTowerRevival, data, &GeocentricAdventureScene::onRevivalReply);
}

void GeocentricAdventureScene::onClickBox(engine::Node*) {
  send(mode_message::kTowerGetPrize, Json::Value(), &GeocentricAdventureScene::onPrizeReply);
}

void GeocentricAdventureScene::loadTowerState(const Json::Value& data) {
  // Anything but an object becomes an empty object, so the lookups below find empty lists instead
  // of failing on a wrong type.
  _value = data.isObject() ? data : Json::Value(Json::objectValue);
  s_gaBattleUserHeroes.clear();
  for (const Json::Value& entry : arrayMember(_value, "formation")) {
    GABattleUserHero hero;
    // heroOf returns the base type, so the cast assigns just that part; the other fields of the
    // new hero keep their defaults.
    static_cast<GABattleHero&>(hero) = heroOf(entry, "level", "skinId", "rarity");
    s_gaBattleUserHeroes.push_back(hero);
  }
  s_gaBattleFriendHeroes.clear();
  for (const Json::Value& entry : arrayMember(_value, "friends")) {
    GABattleFriendHero hero;
    static_cast<GABattleHero&>(hero) = heroOf(entry, "roleLevel", "skin_id", "cardRarity");
    hero.roleName = readJsonValue("roleName", entry, std::string());
    // Ids and levels are pushed in pairs, which keeps the two lists the same length.
    for (const Json::Value& equip : arrayMember(entry, "equips")) {
      hero.equipIds.push_back(readJsonValue("equipId", equip, 0));
      hero.equipLevels.push_back(readJsonValue("equipLevel", equip, 0));
    }
    hero.friendStatus = readJsonValue("friendStatus", entry, 0);
    hero.useStatus = readJsonValue("useStatus", entry, 0);
    s_gaBattleFriendHeroes.push_back(hero);
  }
  // The first floor not yet passed; a run whose last floor is passed waits at its prize box.
  const Json::Value& floors = arrayMember(_value, "towerMsg");
  // With floor statuses 1, 1, 0 the loop stops at k = 2 and gives check point 4. If no floor has
  // status 0, the first check point stands until the last floor's status is looked at below.
  _currentCheckPoint = kFirstCheckPoint;
  for (Json::ArrayIndex k = 0; k < floors.size(); ++k) {
    if (readJsonValue("status", floors[k], 0) == 0) {
      _currentCheckPoint = static_cast<int>(k) + 2;
      break;
    }
  }
  // Comes after the search because a last floor with status 1 or 2 overrides its result. The cap
  // that follows keeps a longer floor list within the map's range.
  const int last = lastFloorStatus();
  if (last == 1 || last == 2) _currentCheckPoint = kLastCheckPoint;
  if (_currentCheckPoint > kLastCheckPoint) _currentCheckPoint = kLastCheckPoint;
  // Needs the final check point, so it can't move above the cap.
  rebuildNpcTeams(_currentCheckPoint);
  rebuildCounters();
}

// Empties the stored state and leaves the widgets as they are; setFirstCheckPoint does the
// redrawing. The counters are rebuilt rather than zeroed, since they come from the player and not
// from the run.
void GeocentricAdventureScene::clearTowerState() {
  _value = Json::Value();
  _currentCheckPoint = kFirstCheckPoint;
  s_gaBattleUserHeroes.clear();
  s_gaBattleFriendHeroes.clear();
  s_gaBattleNpcHeroes = {};
  s_enemies = {};
  rebuildCounters();
}

// Compares the entry's "index" field, not its position in the list. No match gives the shared null
// value, so callers test isNull rather than a pointer.
const Json::Value& GeocentricAdventureScene::getFriendValueByIndex(int index) {
  for (const Json::Value& entry : arrayMember(_value, "friends"))
    if (entry.isObject() && readJsonValue("index", entry, 0) == index) return entry;
  return Json::Value::nullSingleton();
}

const Json::Value& GeocentricAdventureScene::floorOf(int checkPoint) {
  const Json::Value& floors = arrayMember(_value, "towerMsg");
  if (checkPoint < 2 || checkPoint > kLastCheckPoint) return Json::Value::nullSingleton();
  // Check point 2 reads element 0. A list that is too short, or an element that isn't an object,
  // gives the null value, from which the reads elsewhere take their defaults.
  const auto k = static_cast<Json::ArrayIndex>(checkPoint - 2);
  return k < floors.size() && floors[k].isObject() ? floors[k] : Json::Value::nullSingleton();
}

void GeocentricAdventureScene::setPlayAnimation(const std::string& timeline) {
  // Limited to check points 3 to 16, so a fight has already been passed and the box isn't reached
  // yet.
  if (_currentCheckPoint < 3 || _currentCheckPoint > 16) return;
  const Json::Value& floor = floorOf(_currentCheckPoint);
  const double share = floor["recoverhp"].isNumeric() ? floor["recoverhp"].asDouble() : 0.0;
  char text[32];
  // "recoverhp" is a fraction: 0.25 becomes "25" and 0.125 becomes "12.5", as %g drops trailing
  // zeros. Both labels get the same text; the timeline is chosen by the caller.
  std::snprintf(text, sizeof text, "%g", share * 100);
  setLabelText(_animAddNumber, text);
  setLabelText(_animMinusNumber, text);
  if (!s_sharedInstance) return;
  // An empty or unknown name plays nothing, because the timeline is asked for before it is run.
  if (engine::Timelines* timelines = engine::Timelines::of(s_sharedInstance))
    if (timelines->has(timeline)) timelines->run(timeline);
}

void GeocentricAdventureScene::rebuildCounters() {
  const VipPrototype* vip = DBTableBase<VipPrototype, int>::findByID(User::Self()->vipLevel);
  // Allowance minus use: 3 resets with 1 used leave 2. An unknown VIP level allows 0, so the
  // result can fall below zero, and so can the free revivals; readers compare against a bound
  // instead of testing for zero.
  s_resetCount = (vip ? vip->towercount : 0) - User::Self()->getLimits(kResetLimit);
  s_revivalFreeCount = WorldParPrototype::shared().towerrefreetimes - User::Self()->getLimits(kRevivalLimit);
}

void GeocentricAdventureScene::rebuildNpcTeams(int checkPoint) {
  // Both tables are emptied before the early return, so a missing floor or the box check point
  // doesn't keep the previous floor's enemies.
  s_gaBattleNpcHeroes = {};
  s_enemies = {};
  const Json::Value& floor = floorOf(checkPoint);
  if (floor.isNull() || checkPoint >= kLastCheckPoint) return;
  for (int n = 1; n <= kTeams; ++n) {
    const std::string key = "team" + std::to_string(n);
    EnemyLists& lists = s_enemies[static_cast<std::size_t>(n - 1)];
    // Stored before the lookups, so the id stays available even when its formation isn't found and
    // the enemy lists remain empty.
    lists.teamId = readJsonValue(key.c_str(), floor, 0);
    const GAFormationPrototype* team = DBTableBase<GAFormationPrototype, int>::findByID(lists.teamId);
    const FormationPrototype* formation =
        team ? DBTableBase<FormationPrototype, int>::findByID(team->formation) : nullptr;
    if (!formation) continue;
    NpcTeam& out = s_gaBattleNpcHeroes[static_cast<std::size_t>(n - 1)];
    for (std::size_t site = 0; site < formation->npcs.size(); ++site) {
      // An id of 0 marks an empty site and isn't looked up; an unknown id is passed over in the
      // same way.
      const NpcPrototype* npc =
          formation->npcs[site] == 0 ? nullptr : DBTableBase<NpcPrototype, int>::findByID(formation->npcs[site]);
      if (!npc) continue;
      // The two results are indexed differently. With enemies on sites 0 and 3, out fills elements
      // 0 and 3 and leaves the gap, while the lists hold them as elements 0 and 1.
      out.skinIds[site] = npc->skinId;
      out.rarities[site] = npc->rarity;
      lists.levels.push_back(formation->npcLvs[site]);
      lists.skinIds.push_back(npc->skinId);
      lists.rarities.push_back(npc->rarity);
    }
  }
}
