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
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"

#include <cstdio>

namespace {

constexpr int kResetLimit = 6;
constexpr int kRevivalLimit = 8;
constexpr int kTeams = 3;
const char kLogTag[] = "tower";
// The map's x offsets of check points 3 to 17.
constexpr float kMapOffsets[] = {-50,   -308,  -422,  -556,  -608,  -818,  -1029, -1215,
                                 -1179, -1358, -1511, -1732, -1871, -2038, -2080};

GameManager* manager() { return GameManager::sharedGameManager(); }

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// One enemy team of the floor shown last, its empty sites left out.
struct EnemyLists {
  int teamId = 0;
  std::vector<int> levels;
  std::vector<int> skinIds;
  std::vector<int> rarities;
};
std::array<EnemyLists, 3> s_enemies;

void setEnabled(engine::TapItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

const Json::Value& arrayMember(const Json::Value& object, const char* key) {
  static const Json::Value empty(Json::arrayValue);
  return object.isObject() && object[key].isArray() ? object[key] : empty;
}

// The last floor's status: 1 its box waits, 2 the box is taken.
int lastFloorStatus() {
  const Json::Value& floors = arrayMember(GeocentricAdventureScene::_value, "towerMsg");
  return floors.empty() ? 0 : readJsonValue("status", floors[floors.size() - 1], 0);
}

GABattleHero heroOf(const Json::Value& entry, const char* levelKey, const char* skinKey, const char* rarityKey) {
  GABattleHero hero;
  hero.level = readJsonValue(levelKey, entry, 0);
  hero.skinId = readJsonValue(skinKey, entry, 0);
  hero.rarity = readJsonValue(rarityKey, entry, 0);
  hero.index = readJsonValue("index", entry, 0);
  return hero;
}

}  // namespace

int GeocentricAdventureScene::_currentCheckPoint = GeocentricAdventureScene::kFirstCheckPoint;
Json::Value GeocentricAdventureScene::_value;
std::vector<GABattleUserHero> GeocentricAdventureScene::s_gaBattleUserHeroes;
std::vector<GABattleFriendHero> GeocentricAdventureScene::s_gaBattleFriendHeroes;
std::array<GeocentricAdventureScene::NpcTeam, 3> GeocentricAdventureScene::s_gaBattleNpcHeroes;
int GeocentricAdventureScene::s_resetCount = 0;
int GeocentricAdventureScene::s_revivalFreeCount = 0;
bool GeocentricAdventureScene::s_isEnter = false;
GeocentricAdventureScene* GeocentricAdventureScene::s_sharedInstance = nullptr;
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
  if (node != this) return;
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
  if (name == "onClickGoldenBox" || name == "onClickSilverBox" || name == "onClickBronzeBox")
    return [this](engine::Node* sender) { onClickBox(sender); };
  return {};
}

void GeocentricAdventureScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  send(mode_message::kEnterTower, Json::Value(), &GeocentricAdventureScene::onEnterReply);
}

void GeocentricAdventureScene::send(const char* type, const Json::Value& data,
                                    void (GeocentricAdventureScene::*handler)(WebSocketDelegate*, JsonResponse*)) {
  manager()->showActivityIndicator(this);
  JsonRequest* request = makeModeRequest(type, data);
  request->setResponseCallback(this, handler);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

const Json::Value* GeocentricAdventureScene::successData(JsonResponse* response) {
  manager()->hideActivityIndicator();
  if (!response || !manager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr))
    return nullptr;
  return &response->getData();
}

void GeocentricAdventureScene::onEnterReply(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value* data = successData(response);
  if (!data) return;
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
  const Json::Value& error = (*data)["errorCode"];
  const int code = error.isObject() ? readJsonValue("code", error, 0) : 0;
  if (code != 0) {
    manager()->showMessageBox(readJsonValue("desc", error, std::string()));
    return;
  }
  setCheckPoint(*data);
}

void GeocentricAdventureScene::onStateReply(WebSocketDelegate*, JsonResponse* response) {
  if (const Json::Value* data = successData(response)) setCheckPoint(*data);
}

void GeocentricAdventureScene::onResetReply(WebSocketDelegate*, JsonResponse* response) {
  if (!successData(response)) return;
  clearTowerState();
  setFirstCheckPoint();
}

void GeocentricAdventureScene::onPrizeReply(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value* data = successData(response);
  if (!data) return;
  setCheckPoint(*data);
  _prize = *data;
  if (!data->isObject() || !data->isMember("drop")) return;
  PvEServerResponse reply(*data);
  PvEServerResponse::ItemList items = reply.getItemsFromJson((*data)["drop"], true);
  engine::Scene* running = engine::Stage::shared().running();
  if (items.empty() || !running) return;
  auto* player = new SequentialUIPlayer(running, CallbackHelper::create([] {}));
  for (const auto& [item, count] : items)
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  player->show(0);
}

void GeocentricAdventureScene::setFirstCheckPoint() {
  _currentCheckPoint = kFirstCheckPoint;
  setShown(_readyLayer, true);
  setShown(_fightLayer, false);
  setShown(_boxLayer, false);
  drawCounters();
  drawHeroes();
  setEnabled(_reviveButton, false);
  setEnabled(_resetButton, false);
  setMapOffset(kFirstCheckPoint);
  int stars = 0;
  if (_gaMap) {
    _gaMap->setProgressLocked(kFirstCheckPoint);
    _gaMap->setAnimation(kFirstCheckPoint);
    stars = _gaMap->setCurrentProgressCpAndGetStarCount(kFirstCheckPoint);
  }
  s_isEnter = false;
  setLabelText(_currentStar, std::to_string(stars));
}

void GeocentricAdventureScene::setCheckPoint(const Json::Value& state) {
  loadTowerState(state);
  const int checkPoint = _currentCheckPoint;
  drawCounters();
  drawHeroes();
  setEnabled(_reviveButton, checkPoint < kLastCheckPoint);
  setEnabled(_resetButton, s_resetCount > 0);
  setLevel(checkPoint);
  setMapOffset(checkPoint);
  int stars = 0;
  if (_gaMap) {
    _gaMap->setProgressLocked(checkPoint);
    _gaMap->setAnimation(checkPoint);
    stars = _gaMap->setCurrentProgressCpAndGetStarCount(checkPoint);
  }
  s_isEnter = false;
  setLabelText(_currentStar, std::to_string(stars));
  drawBox(stars);
}

void GeocentricAdventureScene::drawCounters() {
  // Resets left never show below zero; free revivals are shown as they are, negative too.
  setLabelText(_resetNumCount, std::to_string(s_resetCount > 0 ? s_resetCount : 0));
  setLabelText(_revivalNumFreeCount, std::to_string(s_revivalFreeCount));
  setEnabled(_resetButton, s_resetCount > 0);
}

void GeocentricAdventureScene::drawHeroes() {
  for (std::size_t i = 0; i < _heroCells.size(); ++i) {
    GAHeroCell* cell = _heroCells[i];
    if (!cell) continue;
    cell->setVisible(i < s_gaBattleUserHeroes.size());
    if (i >= s_gaBattleUserHeroes.size()) continue;
    const GABattleUserHero& hero = s_gaBattleUserHeroes[i];
    cell->setCard(hero.level, hero.skinId, hero.rarity);
    const Json::Value& entry = arrayMember(_value, "formation")[static_cast<Json::ArrayIndex>(i)];
    cell->setBlood(readJsonValue("curHP", entry, 0), readJsonValue("maxHP", entry, 0));
  }
}

void GeocentricAdventureScene::drawBox(int stars) {
  const int status = lastFloorStatus();
  const bool waiting = _currentCheckPoint == kLastCheckPoint && status == 1;
  const WorldParPrototype& par = WorldParPrototype::shared();
  const bool golden = stars >= par.towergboxminstar;
  const bool silver = !golden && stars >= par.towersboxminstar;
  setShown(_goldenBox, waiting && golden);
  setShown(_silverBox, waiting && silver);
  setShown(_bronzeBox, waiting && !golden && !silver);
  setShown(_getBoxLabel, waiting);
  setShown(_hasBoxLabel, _currentCheckPoint == kLastCheckPoint && status == 2);
  setLabelText(_starCount, std::to_string(stars));
}

float GeocentricAdventureScene::mapOffsetOf(int checkPoint) {
  if (checkPoint < 3 || checkPoint > kLastCheckPoint) return 0;
  return kMapOffsets[checkPoint - 3];
}

void GeocentricAdventureScene::setMapOffset(int checkPoint) {
  if (!_map) return;
  _map->setOffset(engine::Point(mapOffsetOf(checkPoint), 0), true);
}

int GeocentricAdventureScene::getUserHeroAliveCount() {
  int alive = 0;
  for (const Json::Value& entry : arrayMember(_value, "formation"))
    if (readJsonValue("curHP", entry, 0) > 0) ++alive;
  return alive;
}

void GeocentricAdventureScene::setLevel(int checkPoint) {
  if (checkPoint < 2 || checkPoint > kLastCheckPoint) return;
  const bool box = checkPoint == kLastCheckPoint;
  setShown(_readyLayer, false);
  setShown(_fightLayer, !box);
  setShown(_boxLayer, box);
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
    cell->setState(status == 1 && score == n, status == 0);
    cell->setDelegate([checkPoint, n](GAFightCell* clicked) {
      if (getUserHeroAliveCount() < 1) {
        manager()->showMessageBox(localizedString("error59"));
        return;
      }
      clicked->setTag(n - 1);
      engine::Scene* scene = manager()->pushSceneWithID(kSceneGAReadyForBattle, kTransitionFadeBack);
      const GAFormationPrototype* team =
          DBTableBase<GAFormationPrototype, int>::findByID(s_enemies[static_cast<std::size_t>(n - 1)].teamId);
      if (!scene) return;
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
  engine::Retained<GeocentricAdventureScene> self(this);
  dialog->setConfirmCallback(CallbackHelper::create([self] { self->confirmReset(); }));
  parent()->addChild(dialog);
  dialog->display();
}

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
    send(mode_message::kTowerGetPrize, Json::Value(Json::objectValue), &GeocentricAdventureScene::onPrizeReply);
  send(mode_message::kTowerReset, Json::Value(Json::objectValue), &GeocentricAdventureScene::onResetReply);
}

void GeocentricAdventureScene::confirmRevival() {
  // The gem check reads the price as the whole number it is.
  if (s_revivalFreeCount <= 0 && !manager()->checkGemIsEnough(WorldParPrototype::shared().towerreprice)) return;
  Json::Value data(Json::objectValue);
  data["floorId"] = _currentCheckPoint;
  send(mode_message::kTowerRevival, data, &GeocentricAdventureScene::onStateReply);
}

void GeocentricAdventureScene::onClickBox(engine::Node*) {
  send(mode_message::kTowerGetPrize, Json::Value(Json::objectValue), &GeocentricAdventureScene::onPrizeReply);
}

void GeocentricAdventureScene::loadTowerState(const Json::Value& data) {
  _value = data.isObject() ? data : Json::Value(Json::objectValue);
  s_gaBattleUserHeroes.clear();
  for (const Json::Value& entry : arrayMember(_value, "formation")) {
    GABattleUserHero hero;
    static_cast<GABattleHero&>(hero) = heroOf(entry, "level", "skinId", "rarity");
    s_gaBattleUserHeroes.push_back(hero);
  }
  s_gaBattleFriendHeroes.clear();
  for (const Json::Value& entry : arrayMember(_value, "friends")) {
    GABattleFriendHero hero;
    static_cast<GABattleHero&>(hero) = heroOf(entry, "roleLevel", "skin_id", "cardRarity");
    hero.roleName = readJsonValue("roleName", entry, std::string());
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
  _currentCheckPoint = kFirstCheckPoint;
  for (Json::ArrayIndex k = 0; k < floors.size(); ++k) {
    if (readJsonValue("status", floors[k], 0) == 0) {
      _currentCheckPoint = static_cast<int>(k) + 2;
      break;
    }
  }
  const int last = lastFloorStatus();
  if (last == 1 || last == 2) _currentCheckPoint = kLastCheckPoint;
  if (_currentCheckPoint > kLastCheckPoint) _currentCheckPoint = kLastCheckPoint;
  rebuildNpcTeams(_currentCheckPoint);
  rebuildCounters();
}

void GeocentricAdventureScene::clearTowerState() {
  _value = Json::Value();
  _currentCheckPoint = kFirstCheckPoint;
  s_gaBattleUserHeroes.clear();
  s_gaBattleFriendHeroes.clear();
  s_gaBattleNpcHeroes = {};
  rebuildCounters();
}

const Json::Value& GeocentricAdventureScene::getFriendValueByIndex(int index) {
  for (const Json::Value& entry : arrayMember(_value, "friends"))
    if (entry.isObject() && readJsonValue("index", entry, 0) == index) return entry;
  return Json::Value::nullSingleton();
}

const Json::Value& GeocentricAdventureScene::floorOf(int checkPoint) {
  const Json::Value& floors = arrayMember(_value, "towerMsg");
  if (checkPoint < 2 || checkPoint > kLastCheckPoint) return Json::Value::nullSingleton();
  const auto k = static_cast<Json::ArrayIndex>(checkPoint - 2);
  return k < floors.size() && floors[k].isObject() ? floors[k] : Json::Value::nullSingleton();
}

void GeocentricAdventureScene::setPlayAnimation(const std::string& timeline) {
  if (_currentCheckPoint < 3 || _currentCheckPoint > 16) return;
  const Json::Value& floor = floorOf(_currentCheckPoint);
  const double share = floor["recoverhp"].isNumeric() ? floor["recoverhp"].asDouble() : 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%g", share * 100);
  setLabelText(_animAddNumber, text);
  setLabelText(_animMinusNumber, text);
  if (!s_sharedInstance) return;
  if (engine::Timelines* timelines = engine::Timelines::of(s_sharedInstance))
    if (timelines->has(timeline)) timelines->run(timeline);
}

void GeocentricAdventureScene::rebuildCounters() {
  const VipPrototype* vip = DBTableBase<VipPrototype, int>::findByID(User::Self()->vipLevel);
  s_resetCount = (vip ? vip->towercount : 0) - User::Self()->getLimits(kResetLimit);
  s_revivalFreeCount = WorldParPrototype::shared().towerrefreetimes - User::Self()->getLimits(kRevivalLimit);
}

void GeocentricAdventureScene::rebuildNpcTeams(int checkPoint) {
  s_gaBattleNpcHeroes = {};
  s_enemies = {};
  const Json::Value& floor = floorOf(checkPoint);
  if (floor.isNull() || checkPoint >= kLastCheckPoint) return;
  for (int n = 1; n <= kTeams; ++n) {
    const std::string key = "team" + std::to_string(n);
    EnemyLists& lists = s_enemies[static_cast<std::size_t>(n - 1)];
    lists.teamId = readJsonValue(key.c_str(), floor, 0);
    const GAFormationPrototype* team = DBTableBase<GAFormationPrototype, int>::findByID(lists.teamId);
    const FormationPrototype* formation =
        team ? DBTableBase<FormationPrototype, int>::findByID(team->formation) : nullptr;
    if (!formation) continue;
    NpcTeam& out = s_gaBattleNpcHeroes[static_cast<std::size_t>(n - 1)];
    for (std::size_t site = 0; site < formation->npcs.size(); ++site) {
      const NpcPrototype* npc =
          formation->npcs[site] == 0 ? nullptr : DBTableBase<NpcPrototype, int>::findByID(formation->npcs[site]);
      if (!npc) continue;
      out.skinIds[site] = npc->skinId;
      out.rarities[site] = npc->rarity;
      lists.levels.push_back(formation->npcLvs[site]);
      lists.skinIds.push_back(npc->skinId);
      lists.rarities.push_back(npc->rarity);
    }
  }
}
