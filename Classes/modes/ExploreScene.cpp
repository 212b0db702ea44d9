/*
 * Runs one exploration map: it loads the tile map, places the objects the player has not passed,
 * and moves the player from stop to stop. forwardPlayerAlongDirection starts the walking motion
 * and the server request together; recv keeps the reply in _lastReply, and whenPlayerStopped waits
 * until that reply is in. The objects at the stop are then handled from the reply, and those that
 * open a dialog or battle lead back to whenPlayerStopped when done. afterObjects closes the stop
 * by ending the map, walking on or offering directions. _walking, _awaitingReply and
 * _stoppedByError guard this loop, so their order of change matters.
 */
#include "modes/ExploreScene.h"

#include <json/json.h>

#include <algorithm>
#include <stdexcept>

#include "battle/BattleScene.h"
#include "data/DBTableBase.h"
#include "data/FormationPrototype.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/NpcPrototype.h"
#include "data/PveAllPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Frames.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Textures.h"
#include "heroes/HeroRarity.h"
#include "modes/AssetNames.h"
#include "modes/ExploreBattleResults.h"
#include "modes/ExploreCompletion.h"
#include "modes/ExploreHudLayer.h"
#include "modes/ExplorePosts.h"
#include "modes/GankConfirm.h"
#include "modes/PvEDialogLayer.h"
#include "modes/PvEMiniMapLayer.h"
#include "modes/RefillEnergyConfirmDialog.h"
#include "modes/RunOutOfEnergy.h"
#include "net/UserModel.h"
#include "runtime/AnimationUtil.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/GameNames.h"
#include "runtime/JsonFiles.h"
#include "runtime/LayoutMembers.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/LoadCCB.h"
#include "runtime/NodeUtil.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/StringUtil.h"
#include "runtime/ValueFormat.h"

namespace {

constexpr const char* kLogTag = "explore";
constexpr const char* kObjectFolder = "CCBPublish/MapObjects/";
constexpr const char* kPlayerLayout = "CCBPublish/CCB/PlayerInMap.ccbi";
constexpr const char* kEnergyLayout = "CCBPublish/CCB/PlayerInMap_Energy.ccbi";
constexpr const char* kGoldLayout = "CCBPublish/CCB/PlayerInMap_Gold.ccbi";
constexpr const char* kStartMarker = "CCBPublish/CCB/Test_MapStart.ccbi";
constexpr const char* kMarkerLayout = "CCBPublish/MapObjects/MapStartandEnd.ccbi";
constexpr const char* kDustLayout = "CCBPublish/MapObjects/Dust.ccbi";
constexpr const char* kDefaultTimeline = "Default Timeline";
constexpr int kTextureFormat16 = 4;  // RGBA 4-4-4-4
// recv treats reply code 0 as success. This code sends the player to the login once the message is
// confirmed, and the next one makes resync move the player to the server's position.
constexpr int kCodeLostSession = 5;
constexpr int kCodeElsewhere = 232;
// Sent as the request's type: this one for an ordinary walk, the next for going on past a lost
// battle.
constexpr int kStepType = 2;
constexpr int kStepAfterDefeat = 5;
// Exclusive limit: init registers instance ids from 1 to 999999 and ignores the rest.
constexpr int kMaxInstance = 1000000;
constexpr int kTimerRetry = 0;

// The direction words accepted from path tiles; readCandidates drops others.
const char* const kDirections[] = {"Up", "Down", "Left", "Right"};

// The number tells which check failed: 1 no stop ahead, 2 no items, 3 no box count, 4 no fight
// data, 5 a bad random event, 6 no direction. errorText(3) ends in "(3)".
std::string errorText(int number) { return localizedString("error19") + "(" + std::to_string(number) + ")"; }

int codeOf(const Json::Value& reply) {
  // A const JsonCpp lookup gives null for a missing key, so a reply without an error block yields
  // 0, which recv takes as success. The reply must be an object or null, as recv checks
  // beforehand.
  const Json::Value& code = reply["errorCode"]["code"];
  return code.isInt() ? code.asInt() : 0;
}

std::string descOf(const Json::Value& reply) {
  const Json::Value& desc = reply["errorCode"]["desc"];
  return desc.isString() ? desc.asString() : std::string();
}

bool plainObjectName(const std::string& name) {
  // The name becomes a file name with ".ccbi" added, so a dot of its own is refused too.
  return asset_names::isPlain(name) && name.find('.') == std::string::npos;
}

}  // namespace

ExploreScene::ExploreScene() = default;

ExploreScene::~ExploreScene() = default;

ExploreScene* ExploreScene::create() { return engine::makeAutoreleased<ExploreScene>(); }

engine::Scene* ExploreScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneExplore);
  ExploreScene* layer = create();
  // Without a layer, the caller still gets a tagged scene, with no map or HUD in it.
  if (!layer) return scene;
  scene->addChild(layer);
  GameManager* gm = GameManager::sharedGameManager();
  std::string weather = gm->getCurrentWeather();
  if (!weather.empty()) {
    std::string file = asset_names::fileName("Particles/weather/", weather, ".plist", "explore weather");
    if (!file.empty()) {
      engine::ParticleEmitter* particles = engine::ParticleEmitter::create(file);
      particles->setPositionType(engine::ParticlePositionType::Relative);
      scene->addChild(particles);
    }
  }
  std::string mask = gm->getCurrentPvEMask();
  if (!mask.empty()) {
    // A folder part is allowed, each part plain, so the mask stays inside the layout folders.
    bool plain = mask.size() < 256;
    for (const std::string& part : split(mask, "/")) plain = plain && asset_names::isPlain(part);
    if (engine::Node* layout = plain ? loadCCB(mask) : nullptr) scene->addChild(layout);
    if (!plain) engine::Log::logf(engine::LogLevel::Warn, kLogTag, "PvE mask is not a plain layout path");
  }
  auto* hud = dynamic_cast<ExploreHudLayer*>(
      loadCCB(ExploreHudLayer::kLayout, "ExploreHudLayer", ExploreHudBuilderLoader::loader()));
  if (hud) {
    scene->addChild(hud);
    // The two are linked both ways before the calls below, because updatePlayerData returns at
    // once without a HUD.
    layer->setHudLayer(hud);
    hud->setExploreLayer(layer);
  }
  layer->updatePlayerData();
  // Treats the starting tile as a stop, so its objects and directions are handled. False means the
  // player did not walk here, which keeps afterObjects from walking on by itself.
  layer->whenPlayerStopped(false);
  return scene;
}

bool ExploreScene::init() {
  if (!engine::InputLayer::init()) return false;
  engine::Frames::shared().removeUnused();
  engine::Textures::shared().removeUnused();
  engine::Textures& textures = engine::Textures::shared();
  // The 16-bit format is meant just for what init loads. The former value is put back on the early
  // return as well as at the end, or later textures would be loaded in 16 bits too.
  int format = textures.defaultPixelFormat();
  textures.setDefaultPixelFormat(kTextureFormat16);
  GameManager* gm = GameManager::sharedGameManager();
  _mapId = gm->getCurrentMapId();
  engine::TileMap* map = engine::TileMap::load(gm->getCurrentMapPath());
  if (!map) {
    engine::Log::logf(engine::LogLevel::Error, kLogTag, "map %d cannot be read", _mapId);
    textures.setDefaultPixelFormat(format);
    return false;
  }
  _tileMap = map;
  // Needed before the object loops below, whose coordinate conversion goes through _geometry.
  _geometry = std::make_unique<ExploreMapGeometry>(map->tileSize(), map->mapSize());
  // Cave maps get no path graph, so placeObjects cannot tell passed tiles there and leaves out
  // just the object tile the player stands on.
  if (!GameManager::isCaveMap(_mapId)) _pathGraph = std::make_unique<PvEMap>(map);
  _pathLayer = map->layer("Path");
  // Hidden from view, but its tiles are still read for the walking directions.
  if (_pathLayer) _pathLayer->setVisible(false);
  addChild(map);

  engine::MapObjectGroup* group = map->objectGroup("Objects");
  PvEMapLocation start;
  int startInstance = 0;
  if (group) {
    // A first pass over the objects: the instances, the start and the destination must be known
    // before the player's tile can be found, and placeObjects needs that tile to decide what to
    // leave out.
    for (const engine::MapProperties& object : group->objects()) {
      PvEMapLocation tile = convertFromObjectLayerXYToTileLocation(object.getFloat("x"), object.getFloat("y"));
      int instance = object.getInt("instanceID");
      if (instance != 0 && instance > 0 && instance < kMaxInstance) {
        _registry.setInstance(tile, instance);
      }
      std::string name = object.getString("name");
      if (name == "Start") {
        start = tile;
        startInstance = instance;
      } else if (name == "End") {
        _destination = tile;
      }
    }
  }
  User* user = User::Self();
  PvEMapLocation player = start;
  PvEMapLocation known;
  // A saved orderId that this map knows puts the player back on its tile. Otherwise the player
  // begins at the start, and the saved id is replaced by the start's, so the two agree.
  if (user->orderId >= 1 && _registry.tileOf(user->orderId, known)) {
    player = known;
  } else {
    user->orderId = startInstance;
  }
  if (group) placeObjects(group, start, player);
  buildPlayer();
  setPlayerLocation(player);
  // Read before updatePlayerDirection, which turns the player by the single candidate.
  readCandidates(player);
  updatePlayerDirection();
  if (engine::Node* marker = loadCCB(kStartMarker)) {
    marker->setPosition(convertFromTileLocationToMapPosition(player));
    addChild(marker, kMarkerZ);
    // The callback holds a reference, so the marker is still valid when its animation ends and it
    // removes itself.
    engine::Retained<engine::Node> keep(marker);
    playCCBAnimation(marker, kDefaultTimeline, CallbackHelper::create([keep] { keep->removeFromParent(true); }));
  }
  // The mark that afterObjects compares with to notice a level gained on this map.
  _rememberedLevel = user->level;
  _userModel = UserModel::make();
  buildArrows();
  // Made once and held here; mapClicked adds it to the scene when asked.
  _miniMap = dynamic_cast<PvEMiniMapLayer*>(
      loadCCB(PvEMiniMapLayer::kLayout, "PvEMiniMapLayer", PvEMiniMapLayerBuilderLoader::loader()));
  if (_miniMap) _miniMap->setMapId(_mapId);
  textures.setDefaultPixelFormat(format);
  return true;
}

void ExploreScene::placeObjects(engine::MapObjectGroup* group, const PvEMapLocation& start,
                                const PvEMapLocation& player) {
  for (const engine::MapProperties& object : group->objects()) {
    std::string name = object.getString("name");
    if (name == "Blank") continue;
    PvEMapLocation tile = convertFromObjectLayerXYToTileLocation(object.getFloat("x"), object.getFloat("y"));
    // If a path leads from the object's tile to the player, the player has already passed it. On a
    // path A to B to C with the player at C, the objects at A and B count as behind.
    bool behind = _pathGraph && _pathGraph->canReach(tile, player);
    // Passed objects and those on the player's own tile are left out, so a resumed stop is not
    // played twice. The start tile is exempt, which keeps its marker.
    if (tile != start && (behind || tile == player)) continue;
    bool marker = name == "Start" || name == "End";
    std::string file = marker ? kMarkerLayout : plainObjectName(name) ? kObjectFolder + name + ".ccbi" : "";
    engine::Node* node = file.empty() ? nullptr : loadCCB(file);
    if (!node) {
      if (marker) {
        // The stop logic needs the markers even without a picture: whenPlayerStopped looks for
        // "Start" and "End" by name.
        _registry.add(tile, name, nullptr);
      } else if (name == "Dialog_PreBattle" || name == "Dialog_AftBattle") {
        // Dialogs are registered by id and need no node; other objects whose layout cannot be
        // loaded are dropped.
        _registry.addDialog(tile, name, object.getInt("dialogid"));
      }
      continue;
    }
    if (name == "Monster") {
      // A negative result, as for a tile without an instance, becomes 0 before the table lookup.
      int instance = std::max(_registry.instanceAt(tile), 0);
      std::string skin = findMonsterSkinName(_mapId, instance);
      if (!skin.empty())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node->childByTag(1)))
          sprite->setTexture(engine::Textures::shared().add(skin));
      int rarity = findMonsterRarity(_mapId, instance);
      // Rarities 2 and 3 are drawn at 1.5 times the size and 4 at 2.2 times; others keep the
      // layout's scale.
      if (rarity == 2 || rarity == 3) node->setScale(1.5f);
      if (rarity == 4) node->setScale(2.2f);
      int column = static_cast<int>(tile.x), row = static_cast<int>(tile.y);
      // Elsewhere a monster takes its row as drawing order, so row 12 gives z 12. At column 24,
      // row 10 the layout's own z stays, while column 24, row 25 is outside the exception and gets
      // 25.
      bool keepsDefault = (column == 24 && row != 25) || (row == 29 && column != 24);
      if (!keepsDefault) node->setZ(row);
    }
    setParticlesPosition(node, engine::ParticlePositionType::Relative);
    node->setPosition(convertFromTileLocationToMapPosition(tile));
    addChild(node, node->z());
    _registry.add(tile, name, node);
    // A random start between 0.0 and 0.9 seconds keeps the objects from animating in step.
    float delay = static_cast<float>(engine::Random::shared().next31() % 10) / 10.0f;
    engine::Retained<engine::Node> keep(node);
    node->after("start", delay, [this, keep](float) {
      // The object may have been used up during the delay; starting the default animation then
      // would disturb its consumed state.
      if (!isConsumed(keep.get())) playCCBAnimation(keep.get(), kDefaultTimeline);
    });
  }
}

void ExploreScene::buildPlayer() {
  // One parent node carries the figure and both markers, so the walking motion moves the three
  // together.
  _playerLayer = engine::Node::create();
  _player = loadCCB(kPlayerLayout);
  _energyMarker = loadCCB(kEnergyLayout);
  _goldMarker = loadCCB(kGoldLayout);
  for (engine::Node* node : {_player, _energyMarker, _goldMarker})
    if (node) _playerLayer->addChild(node);
  if (_energyMarker) _energyMarker->setVisible(false);
  if (_goldMarker) _goldMarker->setVisible(false);
  updatePlayerSprite();
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  int cost = row ? row->consume : 0;
  // The marker shows the price of a walk: a consume of 6 reads "-6", and 0, or a map without a
  // row, leaves the text empty.
  if (_energyMarker)
    if (engine::Node* label = _energyMarker->childByTag(1))
      setLabelText(label, cost == 0 ? "" : "-" + std::to_string(cost));
  addChild(_playerLayer, 10);
  _playerLayer->setZ(kPlayerZ);
}

void ExploreScene::buildArrows() {
  _arrowsLayer = engine::Node::create();
  _arrowsLayer->setPosition(engine::Point(0, 0));
  const std::pair<const char*, void (ExploreScene::*)()> arrows[] = {{"Up", &ExploreScene::arrowUpClicked},
                                                                     {"Down", &ExploreScene::arrowDownClicked},
                                                                     {"Left", &ExploreScene::arrowLeftClicked},
                                                                     {"Right", &ExploreScene::arrowRightClicked}};
  for (const auto& [word, method] : arrows) {
    engine::Node* layout = loadCCB(std::string(kObjectFolder) + "Arrow" + word + ".ccbi");
    if (!layout) continue;
    // The tap item is expected three levels below the layout root. displayArrow climbs the same
    // three levels to move the layout, so both must change together.
    auto* item = dynamic_cast<engine::TapItem*>(nodeByTagPath(layout, {1, 1, 1}));
    if (item) {
      // Copied to a plain variable because a lambda cannot capture a structured binding before
      // C++20.
      auto m = method;
      item->setHandler(this, [this, m](engine::Node*) { (this->*m)(); });
      item->setVisible(false);
      _arrows[word] = item;
    }
    playCCBAnimation(layout, "arrow");
    _arrowsLayer->addChild(layout);
  }
  addChild(_arrowsLayer, kArrowsZ);
}

PvEMapLocation ExploreScene::convertFromObjectLayerXYToTileLocation(float x, float y) const {
  return _geometry->objectToTile(x, y);
}

engine::Point ExploreScene::convertFromTileLocationToMapPosition(const PvEMapLocation& tile) const {
  return _geometry->tileToPosition(tile);
}

PvEMapLocation ExploreScene::convertFromMapPositionToTileLocation(const engine::Point& position) const {
  return _geometry->positionToTile(position);
}

engine::Point ExploreScene::calcViewPointForPosition(const engine::Point& position) const {
  return _geometry->viewPointFor(position, engine::View::shared().windowSize());
}

void ExploreScene::setViewPointCenter(const engine::Point& position) {
  // The camera is this layer's own position: moving the layer shifts the map, the objects and the
  // player, which are its children.
  setPosition(calcViewPointForPosition(position));
}

void ExploreScene::addChildAtLocation(engine::Node* node, const PvEMapLocation& tile) {
  node->setPosition(convertFromTileLocationToMapPosition(tile));
  addChild(node);
}

// Jumps there without a motion, camera included. Running motions have to be stopped first, as
// resync and error do, or they would carry the player off again.
void ExploreScene::setPlayerLocation(const PvEMapLocation& tile) {
  engine::Point at = convertFromTileLocationToMapPosition(tile);
  if (_playerLayer) _playerLayer->setPosition(at);
  setViewPointCenter(at);
}

PvEMapLocation ExploreScene::getPlayerLocation() const {
  // No tile is stored for the player: it is worked out from the node's position. During a step the
  // result depends on how far the motion has got.
  return convertFromMapPositionToTileLocation(getPlayerPosition());
}

engine::Point ExploreScene::getPlayerPosition() const {
  return _playerLayer ? _playerLayer->position() : engine::Point();
}

std::string ExploreScene::getDirectionAtLocation(const PvEMapLocation& tile) const {
  if (!_tileMap || !_pathLayer) return "";
  std::uint32_t gid = _pathLayer->gidAt(static_cast<int>(tile.x), static_cast<int>(tile.y));
  // In a tile layer gid 0 means an empty cell, which has no properties and so no direction.
  return gid == 0 ? std::string() : _tileMap->tileProperties(gid).getString("Direction");
}

int ExploreScene::getCurrentLocationInstanceId() const { return _registry.instanceAt(getPlayerLocation()); }

ExploreScene::ObjectList ExploreScene::getObjectsAtLocation(const PvEMapLocation& tile) const {
  return _registry.objectsAt(tile);
}

int ExploreScene::getBattleDialogId(const std::string& name, const PvEMapLocation& tile) const {
  return _registry.dialogId(name, tile);
}

// A std::logic_error from the lookup or from making the dialog comes back as null, so callers can
// treat a tile without a dialog as an ordinary case.
PvEDialogLayer* ExploreScene::getBattleDialog(const std::string& name, const PvEMapLocation& tile) const {
  try {
    return PvEDialogLayer::create(getBattleDialogId(name, tile));
  } catch (const std::logic_error&) {
    return nullptr;
  }
}

// Follows three table links: map and instance give the stage, the stage its formation, and the
// formation's skinID the NPC. A missing row or a 0 link on the way ends in null.
const NpcPrototype* ExploreScene::findMonsterOnMap(int mapId, int instanceId) {
  const PveAllPrototype* stage =
      DBTableBase<PveAllPrototype, int>::findByID(PveAllPrototype::calcId(mapId, instanceId));
  if (!stage || stage->formation == 0) return nullptr;
  const FormationPrototype* formation = DBTableBase<FormationPrototype, int>::findByID(stage->formation);
  if (!formation || formation->skinID == 0) return nullptr;
  return DBTableBase<NpcPrototype, int>::findByID(formation->skinID);
}

std::string ExploreScene::findMonsterSkinName(int mapId, int instanceId) {
  const NpcPrototype* npc = findMonsterOnMap(mapId, instanceId);
  // An empty result tells placeObjects to keep the picture from the layout.
  if (!npc || npc->skinName.empty()) return "";
  return npc->getAvatarFileName(npc->getRarity());
}

int ExploreScene::findMonsterRarity(int mapId, int instanceId) {
  const NpcPrototype* npc = findMonsterOnMap(mapId, instanceId);
  // Without an NPC the rarity is 0, for which placeObjects applies no scaling.
  return npc ? npc->rarity : 0;
}

void ExploreScene::updatePlayerSprite() {
  if (!_player) return;
  Card card = User::Self()->getMainCard();
  // Without a main card the figure keeps the picture it already has.
  if (card.isNull()) return;
  engine::Node* holder = _player->childByTag(1);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(holder ? holder->childByTag(1) : nullptr))
    if (engine::Texture* texture = card.getBigIconTexture()) sprite->setTexture(texture);
  engine::Node* rarityHolder = _player->childByTag(2);
  if (auto* rarity = dynamic_cast<HeroRarity*>(rarityHolder ? rarityHolder->childByTag(1) : nullptr))
    rarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
}

void ExploreScene::updatePlayerDirection() {
  // At a fork the direction is still open, so the figure keeps facing as before. With a single
  // candidate it is mirrored for "Left" and "Down" and unmirrored for the other two.
  if (_candidates.size() != 1 || !_player) return;
  engine::Node* holder = _player->childByTag(1);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(holder ? holder->childByTag(1) : nullptr))
    sprite->setFlipX(_candidates[0] == "Left" || _candidates[0] == "Down");
}

void ExploreScene::playMoveAnimation() { playCCBAnimation(_player, "move"); }

void ExploreScene::playIdleAnimation() { playCCBAnimation(_player, "idle"); }

void ExploreScene::mapClicked() {
  // A mini map that already has a parent is on screen, so a second tap does nothing.
  if (!_miniMap || !root() || _miniMap->parent()) return;
  root()->addChild(_miniMap.get());
  _miniMap->show();
}

engine::TapItem* ExploreScene::arrow(const std::string& direction) const {
  auto it = _arrows.find(direction);
  return it == _arrows.end() ? nullptr : it->second;
}

void ExploreScene::displayArrow(const std::string& direction) {
  engine::TapItem* item = arrow(direction);
  if (!item) return;
  engine::Point step = directionToDelta(direction);
  PvEMapLocation here = getPlayerLocation();
  // The arrow goes on the neighbouring tile in its direction, half a tile height lower: with tiles
  // 64 high, y drops by 32.
  engine::Point at = convertFromTileLocationToMapPosition(PvEMapLocation(here.x + step.x, here.y + step.y));
  at.y -= _geometry->tileSize().height / 2;
  // The item sits three levels down its layout: the layout is what moves.
  engine::Node* layout = item->parent() && item->parent()->parent() ? item->parent()->parent()->parent() : nullptr;
  if (layout) layout->setPosition(at);
  item->unselected();
  item->setVisible(true);
}

void ExploreScene::displayArrows(const std::vector<std::string>& directions) {
  for (const std::string& word : directions) displayArrow(word);
  // The first direction is highlighted because it is the one goClicked will take.
  if (!directions.empty())
    if (engine::TapItem* first = arrow(directions.front())) first->selected();
}

void ExploreScene::removeArrows() {
  for (auto& [word, item] : _arrows) item->setVisible(false);
}

// Splits the tile's words and keeps their order, since the front one is the default choice:
// "Up/Left" gives Up, then Left. Unknown words are dropped, and a tile without directions leaves
// the list empty.
void ExploreScene::readCandidates(const PvEMapLocation& tile) {
  _candidates.clear();
  for (const std::string& word : split(getDirectionAtLocation(tile), "/"))
    if (std::find(std::begin(kDirections), std::end(kDirections), word) != std::end(kDirections))
      _candidates.push_back(word);
}

bool ExploreScene::isConsumed(const engine::Node* node) const { return _registry.isConsumed(node); }

void ExploreScene::consume(engine::Node* node) { _registry.consume(node); }

void ExploreScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { updatePlayerData(); });
  notifier.observe(this, notification::kPveEnergyRefilled, [this](engine::RefCounted*) { updatePlayerData(); });
  notifier.observe(this, notification::kPveEnergyRefillFailed, [this](engine::RefCounted* payload) {
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    // A payload that is not a boxed string leads to an empty message, but the error is still
    // shown.
    onPveEnergyRefillFailed(text ? text->value() : std::string());
  });
}

void ExploreScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  // Fetching starts once the transition is over, and onExit switches it off again.
  GameManager::sharedGameManager()->enableFetchNotices(true);
}

void ExploreScene::onExit() {
  engine::InputLayer::onExit();
  engine::Notifier::shared().removeAll(this);
  GameManager::sharedGameManager()->enableFetchNotices(false);
}

void ExploreScene::updatePlayerData() {
  if (!_hud) return;
  const User* u = User::Self();
  const WorldParPrototype& par = WorldParPrototype::shared();
  _hud->updateHudContent(u->gold, u->level, u->smallBoxNum, u->bigBoxNum, u->energy, par.maxEnergy, u->pkPoint,
                         par.maxPkpoint, u->exp, u->maxExp);
}

void ExploreScene::updateWinRate() {
  const User* u = User::Self();
  // With no battles fought there is no rate to work out, so the HUD is left alone.
  if (_hud && u->pveWin + u->pveFail > 0) _hud->updateWinRate(u->pveWin, u->pveFail, true);
}

void ExploreScene::rotateHeroClicked() {
  std::vector<Card> cards = User::Self()->getCardsInSite();
  if (cards.size() < 2) return;
  std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.fightPos < b.fightPos; });
  Card current = User::Self()->getMainCard();
  // The next card by fightPos, wrapping at the end: with three cards and the last one current, (2
  // + 1) % 3 gives 0. A main card that is not in the list also leads to the first.
  std::size_t next = 0;
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i].id == current.id) next = (i + 1) % cards.size();
  // Set before updatePlayerSprite, which asks the user for the main card again.
  GameManager::sharedGameManager()->setUserHudHeroPos(cards[next].fightPos);
  updatePlayerSprite();
}

void ExploreScene::goClicked() {
  // A fork can be left only with one candidate in the list, so the choices are cut to the
  // highlighted one: Up, Left becomes Up.
  if (_candidates.size() > 1) _candidates.resize(1);
  forwardPlayerAlongDirection();
}

void ExploreScene::walkOnly(const std::string& direction) {
  _candidates = {direction};
  forwardPlayerAlongDirection();
}

void ExploreScene::chooseClicked() {
  if (_candidates.empty()) return;
  // Moves the highlight on by one: Up, Left, Right becomes Left, Right, Up. After as many taps as
  // there are directions the first one is back.
  std::rotate(_candidates.begin(), _candidates.begin() + 1, _candidates.end());
  removeArrows();
  displayArrows(_candidates);
}

// Starts a walk. Energy is compared first, before anything changes, so a refused walk leaves the
// candidates and the last reply as they were. The target stop is then found, the motion started
// and the request sent, without waiting for one another.
void ExploreScene::forwardPlayerAlongDirection() {
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  if (User::Self()->energy < (row ? row->consume : 0)) {
    popOutOfEnergyUI();
    return;
  }
  updatePlayerSprite();
  updatePlayerDirection();
  // Cleared so that the next stop cannot take its drops or fight from the previous stop's reply.
  _lastReply = PvEServerResponse();
  if (_walking) return;
  // Blocks a second walk until whenPlayerStopped has got past its wait for the reply.
  _walking = true;
  removeArrows();
  if (_hud) {
    _hud->disableHudButtons();
    _hud->hideChooseButton();
    _hud->hideOkButton();
  }
  // Worked out before the motion starts, because the search begins at the player's current
  // position.
  _target = getNextLocationInstanceId();
  if (_target == -1) {
    fatalError(-1, errorText(1));
    return;
  }
  forwardPlayerAlongDirectionBy(kSearchTiles);
  _stoppedByError = false;
  // Set before sending, since recv is what clears it; whenPlayerStopped keeps waiting while it is
  // true.
  _awaitingReply = true;
  requestForwarding(_target, false);
}

// Looks straight ahead in the front candidate's direction and returns the first instance id found
// within kSearchTiles tiles. Returns -1 without a candidate or a find, which the caller treats as
// fatal.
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

// Plans the walk in advance as two sequences, one for the player and one for the camera, following
// the direction word of each tile. It ends at the first tile with objects, at an undecided fork,
// at a tile without directions, or after the given number of tiles.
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
      // A fork may be left just as the first tile, and with a single chosen candidate. One met
      // further on ends the walk there, so the player can choose.
      if (i > 0 || _candidates.size() != 1) break;
      direction = _candidates.front();
    }
    engine::Point step = directionToDelta(direction);
    PvEMapLocation next(at.x + step.x, at.y + step.y);
    engine::Point position = convertFromTileLocationToMapPosition(next);
    engine::Point view = calcViewPointForPosition(position);
    // The energy is shown as spent once per walk, not once per tile.
    if (i == 0) player.push_back(engine::motion::call([this] { playEnergyAnimation(); }));
    player.push_back(engine::motion::call([this] { playMoveAnimation(); }));
    player.push_back(engine::motion::wait(gm->exploreStepPreDelay));
    player.push_back(engine::motion::moveTo(gm->exploreStepMoveTime, position));
    // A copy of the tile being left, because at has moved on by the time the dust is placed.
    PvEMapLocation left = at;
    player.push_back(engine::motion::call([this, left] {
      if (engine::Node* dust = loadCCB(kDustLayout)) {
        addChildAtLocation(dust, left);
        engine::Retained<engine::Node> keep(dust);
        playCCBAnimation(dust, kDefaultTimeline, CallbackHelper::create([keep] { keep->removeFromParent(true); }));
      }
    }));
    player.push_back(engine::motion::call([this] { afterEachStep(); }));
    player.push_back(engine::motion::wait(gm->exploreStepPostDelay));
    camera.push_back(engine::motion::moveTo(gm->exploreCameraMoveTime, view));
    camera.push_back(engine::motion::wait(gm->exploreCameraPostDelay));
    // Keeps the planned duration of the walk. With 0.1 seconds before, 0.3 moving and 0.1 after,
    // three tiles make 1.5 seconds; the camera's total also includes its start delay.
    _lastWalkSeconds += gm->exploreStepPreDelay + gm->exploreStepMoveTime + gm->exploreStepPostDelay;
    _lastCameraSeconds += gm->exploreCameraMoveTime + gm->exploreCameraPostDelay;
    at = next;
    if (_registry.hasObjects(at)) break;
  }
  // Without a step there is no sequence to report the arrival, so the stop is handled directly.
  if (player.empty()) {
    _lastCameraSeconds = 0;
    whenPlayerStopped(true);
    return;
  }
  player.push_back(engine::motion::call([this] { whenPlayerStopped(true); }));
  // The player's motion runs on its own node and the camera's on this layer, so whoever interrupts
  // a walk has to stop both.
  _playerLayer->runMotion(engine::motion::sequence(player));
  runMotion(engine::motion::sequence(camera));
}

void ExploreScene::requestForwarding(int orderId, bool afterDefeat) {
  // The body is form data holding JSON; for an ordinary walk on map 101 to stop 7 it reads
  // data={"type":2,"mapId":101,"orderId":7}.
  const std::string body = "data={\"type\":" + std::to_string(afterDefeat ? kStepAfterDefeat : kStepType) +
                           ",\"mapId\":" + std::to_string(_mapId) + ",\"orderId\":" + std::to_string(orderId) + "}";
  _pending = explore_posts::send(
      servlet::kPVEServlet, body, "", this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); }, true);
}

void ExploreScene::recv(engine::HttpService*, const engine::HttpResult& response) {
  // Holds the layer until the reply has been dealt with, even if a call below drops another
  // reference to it.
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
  engine::Log::logf(engine::LogLevel::Info, kLogTag, "PvE response: %s", reply.toStyledString().c_str());
  // Stored before _awaitingReply is cleared, because the waiting stop reads its drops and fights
  // from it.
  _lastReply = PvEServerResponse(reply);
  User* user = User::Self();
  // The counts from before this reply, taken now because LoadFromJson may overwrite them.
  _mapWins = user->pveWin;
  _mapLosses = user->pveFail;
  std::string reason = eventReason();
  // Runs ahead of LoadFromJson, while the user still holds the values from before the reply.
  GameEventManager::shared()->checkUserData(reply, reason.c_str());
  user->LoadFromJson(reply);
  _awaitingReply = false;
  int code = codeOf(reply);
  // On success nothing is called from here: the walk's end, or the retry timer of a stop already
  // waiting, finds the flag cleared and goes on.
  if (code == 0) return;
  if (code == kCodeElsewhere) {
    resync(_lastReply);
    return;
  }
  engine::Log::logf(engine::LogLevel::Warn, kLogTag, "Request failed at %d: %s", _target, descOf(reply).c_str());
  error(code, descOf(reply), true);
}

// The special map kinds are tested first; another map is named by its number, so map 101 gives
// "PVE_101".
std::string ExploreScene::eventReason() const {
  if (GameManager::isGrassMap(_mapId)) return "草丛探秘";
  if (GameManager::isCaveMap(_mapId)) return "挑战洞窟";
  if (GameManager::isChallengeAreaMap(_mapId)) return "试炼之地";
  return "PVE_" + std::to_string(_mapId);
}

void ExploreScene::resync(const PvEServerResponse& reply) {
  const Json::Value& order = reply["role"]["orderId"];
  int instance = order.isInt() ? order.asInt() : 0;
  // An orderId of 0, or none, stands for the map's end, so the destination is the tile to go to.
  PvEMapLocation tile = _destination;
  if (instance != 0) {
    if (!_registry.tileOf(instance, tile)) {
      // The server names an instance this map does not have: nothing to resync to.
      error(kCodeElsewhere, descOf(reply), true);
      return;
    }
  }
  // Both motions must end before the jump, or they would move the player and camera away from the
  // new tile.
  if (_playerLayer) _playerLayer->stopAllMotions();
  stopAllMotions();
  // Objects at the server's position are marked used up, so the stop below does not play them or
  // read this reply for their drops. The markers stay untouched.
  for (const MapObject& entry : getObjectsAtLocation(tile))
    if (entry.node && entry.name != "Start" && entry.name != "End") consume(entry.node.get());
  try {
    // Dialogs are not checked for being consumed but against this set, so the tile's dialog is
    // marked seen here. A tile without one throws, which is no error at this point.
    _seenPreBattleDialogs.insert(getBattleDialogId("Dialog_PreBattle", tile));
  } catch (const std::logic_error&) {
  }
  setPlayerLocation(tile);
  whenPlayerStopped(false);
}

// Halts the walk and shows the message; the rest happens once it is confirmed. A lost session
// leads to the login, while other codes resume the stop, after going back to the last finished one
// if moveBack is set.
void ExploreScene::error(int code, const std::string& message, bool moveBack) {
  // Keeps whenPlayerStopped from going on, retry timer included, until the message has been
  // confirmed.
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
    // Cleared after the move back and before the stop is resumed, because whenPlayerStopped
    // returns at once while it is set.
    self->_stoppedByError = false;
    self->whenPlayerStopped(false);
  });
  if (_hud) {
    _hud->error(message, confirmed);
  } else {
    // Without a HUD there is no message to confirm, so the follow-up is scheduled directly.
    confirmed->scheduleOnce();
  }
}

void ExploreScene::moveBackToLastStop() {
  PvEMapLocation tile;
  // An instance this map does not know leaves the player in place.
  if (_registry.tileOf(_lastStopInstance, tile)) setPlayerLocation(tile);
}

void ExploreScene::fatalError(int, const std::string& message) {
  // Not cleared again here: confirming leaves for the main menu, so the stop logic stays halted
  // until then.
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
    // Once the refill completes, the stop is taken up again, and afterObjects brings back the
    // arrows and the HUD buttons.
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
  // The tutorial is launched from the display callback, when the dialog reports that it is shown.
  dialog->setOnDisplayDelegate(
      [parent](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("run-out-energy", parent); });
  dialog->show();
}

void ExploreScene::afterEachStep() {
  PvEMapLocation at = getPlayerLocation();
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "Player location (%u,%u)", static_cast<unsigned>(at.x),
                    static_cast<unsigned>(at.y));
}

void ExploreScene::playEnergyAnimation() {
  if (!_energyMarker) return;
  engine::Retained<engine::Node> marker(_energyMarker);
  playCCBAnimation(_energyMarker, "Energy", CallbackHelper::create([marker] { marker->setVisible(false); }));
}

// The centre of the loop, called at the end of a walk and again after dialogs and battles. Each
// call goes through the objects on the tile from the start; those already used up or seen are
// passed over, so the handling moves on by one interruption at a time. arrived tells whether
// walking on by itself is allowed.
void ExploreScene::whenPlayerStopped(bool arrived) {
  if (_stoppedByError) return;
  if (_awaitingReply) {
    // One timer is enough: further calls while the reply is missing are absorbed, and the timer
    // repeats the call with the first one's arrived value.
    if (_retryScheduled) return;
    _retryScheduled = true;
    engine::Retained<ExploreScene> self(this);
    after("retry", kRetrySeconds, [self, arrived](float) {
      self->_retryScheduled = false;
      self->whenPlayerStopped(arrived);
    });
    return;
  }
  // Released just after the reply is in, so no new walk can start while one is still open.
  _walking = false;
  PvEMapLocation here = getPlayerLocation();
  if (_miniMap) _miniMap->updatePlayerLocation(here);
  bool autoContinue = true;
  for (const MapObject& entry : getObjectsAtLocation(here)) {
    if (entry.name == "Start" || entry.name == "End") {
      // The start and end markers close the object list, and the player is not walked on from
      // them.
      autoContinue = false;
      break;
    }
    // True means the object has taken over, with a dialog, a battle or an error, and the stop is
    // continued from its callback.
    if (handleObject(entry, autoContinue)) return;
  }
  afterObjects(arrived, autoContinue);
}

// Plays one object and returns true if the stop has to pause for it. autoContinue is set by the
// object: boxes and gold allow the walk to go on by itself, a used-up object forbids it.
bool ExploreScene::handleObject(const MapObject& entry, bool& autoContinue) {
  const std::string& name = entry.name;
  bool dialogKind = name == "Dialog_AftBattle" || name == "Dialog_PreBattle";
  if (!dialogKind && isConsumed(entry.node.get())) {
    // After an item's dialogs the stop is run again and finds the item consumed here, so the next
    // direction is offered instead of being walked at once.
    autoContinue = false;
    return false;
  }
  // Monsters, and random events on grass maps, stay until their battle is decided. Other objects
  // are consumed before they are played, so running the stop again does not repeat them.
  bool usedAfterBattle = name == "Monster" || (name == "RandomEvent" && GameManager::isGrassMap(_mapId));
  if (!usedAfterBattle && entry.node) consume(entry.node.get());
  PvEMapLocation here = getPlayerLocation();
  if (name == "Dialog_AftBattle") return false;
  if (name == "Dialog_PreBattle") {
    int id = getBattleDialogId(name, here);
    if (_seenPreBattleDialogs.count(id)) return false;
    // Marked before the dialog is shown, because its completion runs this stop again and would
    // otherwise open it a second time.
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
    // The map has an item here, so a reply without one does not match it and ends the visit.
    if (items.empty()) {
      fatalError(-1, errorText(2));
      return true;
    }
    engine::Retained<ExploreScene> self(this);
    // Several items are shown one after another, and the stop goes on when the last dialog has
    // closed.
    auto* player = new SequentialUIPlayer(root(), CallbackHelper::create([self] { self->whenPlayerStopped(true); }));
    for (const auto& [item, count] : items)
      if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
    player->show(kDialogGapSeconds);
    return true;
  }
  if (name == "TreasureBox1" || name == "TreasureBox2") {
    const Json::Value& drop = _lastReply.isObject() ? _lastReply["drop"] : Json::Value::nullSingleton();
    // One of the two counts must be in the reply, whichever box was met; otherwise reply and map
    // disagree.
    if (!drop.isObject() || !(drop.isMember("smallBoxNum") || drop.isMember("bigBoxNum"))) {
      fatalError(-1, errorText(3));
      return true;
    }
    if (_hud) {
      _hud->disableHudButtons();
      _hud->playTreasureBox(name == "TreasureBox1" ? "pickupbox1" : "pickupbox2", nullptr);
    }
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
      fatalError(-1, errorText(4));
    }
    return true;
  }
  if (name == "RandomEvent") return handleRandomEvent();
  return false;
}

bool ExploreScene::handleRandomEvent() {
  std::string kind;
  try {
    kind = _lastReply.getRandomEventType();
    // An ambush without its ambusher ends as the other inconsistent replies do.
    if (kind == "Gank") _lastReply.getGankOpponent();
  } catch (...) {
    fatalError(-1, errorText(5));
    return true;
  }
  // Held as a member because enterBattleScene removes it when the battle begins.
  _hintHolder = DialogLayer::create();
  engine::Node* event = loadCCB("CCBPublish/CCB/RandomEvent_" + kind + ".ccbi");
  if (event) _hintHolder->addChild(event);
  if (root()) root()->addChild(_hintHolder.get());
  engine::Retained<ExploreScene> self(this);
  engine::Retained<engine::Node> keepEvent(event);
  // The last link of the chain: it takes the event's picture away and fights with the stored
  // reply.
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
      // Added hidden and shown when the event's animation has ended.
      confirm->setVisible(false);
    }
  }
  engine::Retained<GankConfirm> keepConfirm(confirm);
  // An ambush runs animation, confirmation, battle; other events go from the animation straight to
  // the battle, as does an ambush whose confirmation cannot be made.
  CallbackHelper* afterEvent = confirm ? CallbackHelper::create([keepConfirm] { keepConfirm->show(); }) : fight;
  if (event) {
    playCCBAnimation(event, "event", afterEvent);
  } else {
    // Without a layout there is no animation to wait for, so the next link is scheduled directly.
    afterEvent->scheduleOnce();
  }
  _hintHolder->show();
  return true;
}

// Reached when no object holds the stop any longer. The end of the map comes first, then a level
// gained, then the way on; the first two return early, and the level dialog leads back here
// through whenPlayerStopped.
void ExploreScene::afterObjects(bool arrived, bool autoContinue) {
  // Recorded only once the objects are done, so during a battle it still names the stop before, to
  // which a defeat or an error returns the player.
  _lastStopInstance = getCurrentLocationInstanceId();
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "Player location instance id %d", _lastStopInstance);
  updatePlayerData();
  updateWinRate();
  if (hasArrivedDestination()) {
    if (_hud) _hud->disableHudButtons();
    engine::Node* marker = loadCCB("CCBPublish/CCB/Test_MapEnd.ccbi");
    engine::Retained<ExploreScene> self(this);
    if (!marker) {
      // Without the marker's layout the map still has to end, so ending is scheduled without an
      // animation.
      CallbackHelper::create([self] { self->ending(); })->scheduleOnce();
      return;
    }
    marker->setPosition(getPlayerPosition());
    addChild(marker, kMarkerZ);
    engine::Retained<engine::Node> keep(marker);
    playCCBAnimation(marker, kDefaultTimeline, CallbackHelper::create([self, keep] {
                       keep->removeFromParent(true);
                       self->ending();
                     }));
    return;
  }
  User* user = User::Self();
  if (user->level > _rememberedLevel) {
    // Updated before the dialog, whose completion runs this stop again; otherwise it would open
    // once more. A rise from 9 to 11 shows one dialog, for level 11.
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
  // At a fork the player has to choose: the arrows appear with the choose and OK buttons, and
  // goClicked takes the highlighted one.
  if (_candidates.size() >= 2) {
    displayArrows(_candidates);
    if (_hud) {
      _hud->showChooseButton();
      _hud->showOkButton();
      _hud->enableHudButtons();
    }
  } else if (_candidates.size() == 1) {
    // With one way on, the player walks by itself only after a real arrival at which no object
    // asked for a pause. Otherwise the single arrow waits for a tap.
    if (arrived && autoContinue) {
      engine::Retained<ExploreScene> self(this);
      after("walk-on", kAutoWalkSeconds, [self](float) { self->forwardPlayerAlongDirection(); });
    } else {
      displayArrow(_candidates.front());
      if (_hud) _hud->enableHudButtons();
    }
  } else {
    // The destination has returned earlier, so a tile without directions here is a dead end in the
    // map.
    fatalError(-1, errorText(6));
  }
}

void ExploreScene::removeObjectAtPlayerLocationByName(const std::string& name) {
  for (const MapObject& entry : getObjectsAtLocation(getPlayerLocation()))
    if (entry.name == name) {
      // Uses up the first object of that name and stops; a name not on the tile changes nothing.
      if (entry.node) consume(entry.node.get());
      return;
    }
}

void ExploreScene::playGoldAnimation(int gold) {
  // The floating amount, such as "+50", needs a positive sum and the marker, while the HUD's own
  // animation plays in either case.
  if (gold > 0 && _goldMarker) {
    if (engine::Node* label = nodeByTagPath(_goldMarker, {1, 1})) setLabelText(label, "+" + std::to_string(gold));
    engine::Retained<engine::Node> marker(_goldMarker);
    playCCBAnimation(_goldMarker, "PickupMoney", CallbackHelper::create([marker] { marker->setVisible(false); }));
  }
  if (_hud) _hud->playGoldAnimation();
}

void ExploreScene::enterBattleScene(const PvEServerResponse& reply, bool replaying) {
  Json::Value script = reply.getFightMsg();
  if (reply.isRandomEventBattle()) {
    try {
      if (reply.getRandomEventType() == "Gank") {
        RobPlayer opponent = reply.getGankOpponent();
        // For an ambush the battle is given the opponent's name and level; an exception on the way
        // ends the visit before a battle is pushed.
        BattleScene::setTargetRoleInfo(opponent.getRoleName(), opponent.getLevel());
      }
    } catch (...) {
      fatalError(-1, errorText(5));
      return;
    }
  }
  engine::Retained<ExploreScene> self(this);
  CallbackHelper* done = CallbackHelper::create([self] { self->OnBattleEnd(BattleScene::isWin()); });
  // The opening map plays a battle script from a local JSON file in its own layout, and the fight
  // data in the reply is not used.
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
    // The event's holder is taken off before the battle, so it is not found on the map on the way
    // back.
    _hintHolder->removeFromParent(true);
    _hintHolder.reset();
  }
  std::string layout;
  if (const PveAllPrototype* stage =
          DBTableBase<PveAllPrototype, int>::findByID(PveAllPrototype::calcId(_mapId, getCurrentLocationInstanceId())))
    layout = stage->sceneId;
  // Only a plain name may become the battle layout's file name.
  BattleScene::setSceneCCB(asset_names::isPlain(layout) && layout.find('.') == std::string::npos ? layout : "");
  const Json::Value& reason = script["reason"];
  // A missing or non-integer reason counts as 0.
  BattleScene::setReason(reason.isInt() ? reason.asInt() : 0);
  BattleScene::setBattleRuntimeData(script);
  BattleScene::setCompletedCallBack(done);
  BattleScene::setReplaying(replaying);
  // Pushed last, after the static setters above have given BattleScene its layout, script and
  // callback.
  GameManager::sharedGameManager()->pushSceneWithID(kSceneBattle, kTransitionFade);
}

void ExploreScene::OnBattleEnd(bool win) {
  // Going on after a defeat has to be chosen anew each time, so an earlier choice is reset first.
  _continueAfterDefeat = false;
  GameManager::sharedGameManager()->popScene(kTransitionFade);
  if (win) {
    // The battle may have come from either kind of object, so both names are tried; the one not on
    // the tile is ignored.
    removeObjectAtPlayerLocationByName("Monster");
    removeObjectAtPlayerLocationByName("RandomEvent");
  }
  engine::Retained<ExploreScene> self(this);
  // The dialogs run in the order added: the story after a win, then the results.
  // afterBattleDialogs follows when the queue is through.
  auto* player = new SequentialUIPlayer(root(), CallbackHelper::create([self, win] {
                                          self->_resultQueue = nullptr;
                                          self->afterBattleDialogs(win);
                                        }));
  if (win)
    if (PvEDialogLayer* story = getBattleDialog("Dialog_AftBattle", getPlayerLocation())) player->add(story);
  // The opening map has no result dialogs; its queue holds at most the story.
  if (_mapId == kOpeningMap) {
    player->show(kDialogGapSeconds);
    return;
  }
  CallbackHelper* replay = CallbackHelper::create([self] {
    // The queue is aborted before the replay, which fights the same stored reply again. The end of
    // the replay comes back through OnBattleEnd and builds a new queue.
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
  // Grass-map random events of the world kind count as plain battles, so they offer the same
  // choice after a defeat as a monster does.
  bool plainBattle = !_lastReply.isRandomEventBattle() || _lastReply.isWorldGrassRandomEventBattle();
  if (!win && plainBattle) {
    if (_continueAfterDefeat) {
      removeObjectAtPlayerLocationByName("Monster");
      removeObjectAtPlayerLocationByName("RandomEvent");
      _stoppedByError = false;
      // Set before the request and the timer below, so the stop that battleEnd resumes waits for
      // the new reply. The error flag is cleared for the same reason, since it would end that stop
      // at once.
      _awaitingReply = true;
      requestForwarding(getCurrentLocationInstanceId(), true);
    } else {
      // A defeat without going on returns the player to the last finished stop, and the monster
      // stays on the map.
      moveBackToLastStop();
    }
  } else if (!win && GameManager::isGrassMap(_mapId)) {
    // A lost ambush or farm event on a grass map is used up as a won one is, so its battle is not met again
    // at once.
    removeObjectAtPlayerLocationByName("RandomEvent");
  }
  engine::Retained<ExploreScene> self(this);
  // Resumes the stop through a timer with no delay instead of from inside the dialog queue's
  // callback.
  after("battle-end", 0, [self](float) { self->battleEnd(); });
}

void ExploreScene::battleEnd() { whenPlayerStopped(false); }

void ExploreScene::ending() { ExploreCompletion::show(this); }
