/*
 * Builds the explore map and answers questions about it: init loads the tile map, reads its object
 * group twice, places the player and prepares arrows and mini map; scene() then adds weather, mask
 * and HUD and evaluates the first stop. No current tile is stored: it is worked out from the
 * player layer's position, so moving that node moves the player for every query. The geometry does
 * the conversions and the registry holds what lies on each tile. Camera movement shifts this whole
 * layer, while the HUD stays put as its sibling.
 */
#include "modes/explore/ExploreScene.h"

#include <algorithm>
#include <stdexcept>

#include "base/AssetNames.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "base/StringUtil.h"
#include "base/ValueFormat.h"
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
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Frames.h"
#include "engine/ui/Textures.h"
#include "modes/explore/ExploreHudLayer.h"
#include "modes/explore/ExploreSceneShared.h"
#include "modes/explore/PvEMiniMapLayer.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameManager.h"
#include "runtime/HeroRarity.h"
#include "runtime/PvEDialogLayer.h"
#include "runtime/UserModel.h"

// The number follows the localized text in brackets, so 7 ends the message with "(7)".
std::string explore_scene::errorText(int number) {
  return localizedString("error19") + "(" + std::to_string(number) + ")";
}

namespace {

constexpr const char* kObjectFolder = "CCBPublish/MapObjects/";
constexpr const char* kPlayerLayout = "CCBPublish/CCB/PlayerInMap.ccbi";
constexpr const char* kEnergyLayout = "CCBPublish/CCB/PlayerInMap_Energy.ccbi";
constexpr const char* kGoldLayout = "CCBPublish/CCB/PlayerInMap_Gold.ccbi";
constexpr const char* kStartMarker = "CCBPublish/CCB/Test_MapStart.ccbi";
constexpr const char* kMarkerLayout = "CCBPublish/MapObjects/MapStartandEnd.ccbi";
constexpr int kTextureFormat16 = 4;  // RGBA 4-4-4-4
// Exclusive upper limit: ids from 1 to 999999 are registered.
constexpr int kMaxInstance = 1000000;
const char* const kDirections[] = {"Up", "Down", "Left", "Right"};

// The name becomes a file name with ".ccbi" appended, so a dot is refused on top of what isPlain
// checks.
bool plainObjectName(const std::string& name) {
  return asset_names::isPlain(name) && name.find('.') == std::string::npos;
}

}  // namespace

ExploreScene::ExploreScene() = default;

// Defaulted here, where the types that the header only forward-declares are complete and the
// retained members can be released.
ExploreScene::~ExploreScene() = default;

ExploreScene* ExploreScene::create() { return engine::makeAutoreleased<ExploreScene>(); }

// The order matters. The layer joins the scene first, because root() is its parent, and the HUD is
// linked in both directions before updatePlayerData, which does nothing without one. The first
// stop is evaluated last, when all of this is in place.
engine::Scene* ExploreScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneExplore);
  ExploreScene* layer = create();
  // Without a layer the caller still gets a tagged scene, only with nothing in it.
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
    // Each part between slashes is checked separately, so one bad part rejects the whole path and
    // nothing is loaded.
    for (const std::string& part : split(mask, "/")) plain = plain && asset_names::isPlain(part);
    if (engine::Node* layout = plain ? loadCCB(mask) : nullptr) scene->addChild(layout);
    if (!plain)
      engine::Log::logf(engine::LogLevel::Warn, explore_scene::kLogTag, "PvE mask is not a plain layout path");
  }
  auto* hud = dynamic_cast<ExploreHudLayer*>(
      loadCCB(ExploreHudLayer::kLayout, "ExploreHudLayer", ExploreHudBuilderLoader::loader()));
  if (hud) {
    scene->addChild(hud);
    layer->setHudLayer(hud);
    hud->setExploreLayer(layer);
  }
  layer->updatePlayerData();
  layer->whenPlayerStopped(false);
  return scene;
}

bool ExploreScene::init() {
  if (!engine::InputLayer::init()) return false;
  engine::Frames::shared().removeUnused();
  engine::Textures::shared().removeUnused();
  engine::Textures& textures = engine::Textures::shared();
  // The default pixel format is shared by all texture loading. It is saved here and put back on
  // both ways out below; a new early return has to restore it too, or later screens would load
  // their textures in the 16-bit format.
  int format = textures.defaultPixelFormat();
  textures.setDefaultPixelFormat(kTextureFormat16);
  GameManager* gm = GameManager::sharedGameManager();
  _mapId = gm->getCurrentMapId();
  engine::TileMap* map = engine::TileMap::load(gm->getCurrentMapPath());
  if (!map) {
    engine::Log::logf(engine::LogLevel::Error, explore_scene::kLogTag, "map %d cannot be read", _mapId);
    textures.setDefaultPixelFormat(format);
    return false;
  }
  _tileMap = map;
  _geometry = std::make_unique<ExploreMapGeometry>(map->tileSize(), map->mapSize());
  // Cave maps get no path graph, so pathGraph() is null there and placeObjects cannot tell which
  // tiles lie behind the player.
  if (!GameManager::isCaveMap(_mapId)) _pathGraph = std::make_unique<PvEMap>(map);
  _pathLayer = map->layer("Path");
  if (_pathLayer) _pathLayer->setVisible(false);
  addChild(map);

  engine::MapObjectGroup* group = map->objectGroup("Objects");
  PvEMapLocation start;
  int startInstance = 0;
  if (group) {
    // The first pass only collects instance ids, the start and the destination. Placing objects
    // has to wait for a second pass, since it depends on the player's tile, and that tile can come
    // from an instance listed anywhere in the group.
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
  // A walk in progress resumes on the tile of the user's orderId. If this map has no such
  // instance, the player begins at the start tile and orderId is overwritten with the start's
  // instance, 0 if it has none.
  if (user->orderId >= 1 && _registry.tileOf(user->orderId, known)) {
    player = known;
  } else {
    user->orderId = startInstance;
  }
  if (group) placeObjects(group, start, player);
  // buildPlayer creates the layer that setPlayerLocation moves, and readCandidates fills the list
  // from which updatePlayerDirection takes the facing.
  buildPlayer();
  setPlayerLocation(player);
  readCandidates(player);
  updatePlayerDirection();
  if (engine::Node* marker = loadCCB(kStartMarker)) {
    marker->setPosition(convertFromTileLocationToMapPosition(player));
    addChild(marker, kMarkerZ);
    // The callback holds its own reference, so the marker is still alive when the animation ends
    // and it is removed.
    engine::Retained<engine::Node> keep(marker);
    playCCBAnimation(marker, explore_scene::kDefaultTimeline,
                     CallbackHelper::create([keep] { keep->removeFromParent(true); }));
  }
  _rememberedLevel = user->level;
  _userModel = UserModel::make();
  buildArrows();
  // The mini map is only retained here; it joins the scene when mapClicked opens it.
  _miniMap = dynamic_cast<PvEMiniMapLayer*>(
      loadCCB(PvEMiniMapLayer::kLayout, "PvEMiniMapLayer", PvEMiniMapLayerBuilderLoader::loader()));
  if (_miniMap) _miniMap->setMapId(_mapId);
  textures.setDefaultPixelFormat(format);
  return true;
}

// Second pass over the object group: creates the nodes for what still lies ahead of the player and
// registers them in group order. Needs the instances and the path graph set up by init.
void ExploreScene::placeObjects(engine::MapObjectGroup* group, const PvEMapLocation& start,
                                const PvEMapLocation& player) {
  for (const engine::MapProperties& object : group->objects()) {
    std::string name = object.getString("name");
    if (name == "Blank") continue;
    PvEMapLocation tile = convertFromObjectLayerXYToTileLocation(object.getFloat("x"), object.getFloat("y"));
    // A tile from which the player's tile can be reached has already been passed.
    bool behind = _pathGraph && _pathGraph->canReach(tile, player);
    // Passed tiles and the player's own tile stay empty, so a resumed walk does not offer their
    // objects again. The start tile is exempt: its objects are placed even when the player stands
    // on it or has left it.
    if (tile != start && (behind || tile == player)) continue;
    bool marker = name == "Start" || name == "End";
    // "Monster" loads CCBPublish/MapObjects/Monster.ccbi, while Start and End share one layout. A
    // name that is not plain gives an empty path and so no node.
    std::string file = marker ? kMarkerLayout : plainObjectName(name) ? kObjectFolder + name + ".ccbi" : "";
    engine::Node* node = file.empty() ? nullptr : loadCCB(file);
    // Markers and the two battle dialogs are registered without a node, since the stop logic finds
    // them by tile. Other names without a layout are dropped.
    if (!node) {
      if (marker) {
        _registry.add(tile, name, nullptr);
      } else if (name == "Dialog_PreBattle" || name == "Dialog_AftBattle") {
        _registry.addDialog(tile, name, object.getInt("dialogid"));
      }
      continue;
    }
    if (name == "Monster") {
      // A tile without an instance answers -1, which is raised to 0 for the monster lookup.
      int instance = std::max(_registry.instanceAt(tile), 0);
      std::string skin = findMonsterSkinName(_mapId, instance);
      if (!skin.empty())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node->childByTag(1)))
          sprite->setTexture(engine::Textures::shared().add(skin));
      int rarity = findMonsterRarity(_mapId, instance);
      // Rarities other than 2, 3 and 4 keep the layout's own scale.
      if (rarity == 2 || rarity == 3) node->setScale(1.5f);
      if (rarity == 4) node->setScale(2.2f);
      int column = static_cast<int>(tile.x), row = static_cast<int>(tile.y);
      // Column 24 keeps the layout's z except at row 25, and row 29 keeps it throughout, as (24,
      // 29) already falls under the column rule. So (24, 25) gets z 25 and (10, 12) gets z 12, but
      // (24, 12) and (10, 29) are left alone.
      bool keepsDefault = (column == 24 && row != 25) || (row == 29 && column != 24);
      // A larger row means a smaller y in tileToPosition; using the row as z draws such monsters
      // over those with smaller rows.
      if (!keepsDefault) node->setZ(row);
    }
    setParticlesPosition(node, engine::ParticlePositionType::Relative);
    node->setPosition(convertFromTileLocationToMapPosition(tile));
    // Passing the node's current z keeps the value chosen above.
    addChild(node, node->z());
    _registry.add(tile, name, node);
    // A delay of 0.0 to 0.9 seconds in steps of a tenth keeps the objects from animating in step:
    // a random 37 gives 7, so 0.7 seconds.
    float delay = static_cast<float>(engine::Random::shared().next31() % 10) / 10.0f;
    engine::Retained<engine::Node> keep(node);
    node->after("start", delay, [this, keep](float) {
      // The object may be used up before its delay runs out, and then its animation must not
      // start.
      if (!isConsumed(keep.get())) playCCBAnimation(keep.get(), explore_scene::kDefaultTimeline);
    });
  }
}

// The player and the energy and gold markers share one parent, so moving _playerLayer carries all
// three. A layout that fails to load leaves a null pointer, which is why later uses check for it.
void ExploreScene::buildPlayer() {
  _playerLayer = engine::Node::create();
  _player = loadCCB(kPlayerLayout);
  _energyMarker = loadCCB(kEnergyLayout);
  _goldMarker = loadCCB(kGoldLayout);
  for (engine::Node* node : {_player, _energyMarker, _goldMarker})
    if (node) _playerLayer->addChild(node);
  if (_energyMarker) _energyMarker->setVisible(false);
  if (_goldMarker) _goldMarker->setVisible(false);
  updatePlayerSprite();
  // A map without a row counts as free. A cost of 5 shows as "-5", a cost of 0 as an empty label.
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  int cost = row ? row->consume : 0;
  if (_energyMarker)
    if (engine::Node* label = _energyMarker->childByTag(1))
      setLabelText(label, cost == 0 ? "" : "-" + std::to_string(cost));
  addChild(_playerLayer, 10);
  // This replaces the 10 given to addChild and puts the player above the row-based z of the
  // monsters.
  _playerLayer->setZ(kPlayerZ);
}

// Loads one arrow layout for each direction, all hidden at first. A direction whose layout or
// button is missing gets no entry in _arrows, and displayArrow then skips it.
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
    auto* item = dynamic_cast<engine::TapItem*>(nodeByTagPath(layout, {1, 1, 1}));
    if (item) {
      // A plain copy is needed because a lambda cannot capture a structured binding before C++20.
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

// The result depends on the current window size, so it is worked out anew on each call.
engine::Point ExploreScene::calcViewPointForPosition(const engine::Point& position) const {
  return _geometry->viewPointFor(position, engine::View::shared().windowSize());
}

// Moves this layer itself, and with it the tile map, objects, player and arrows.
void ExploreScene::setViewPointCenter(const engine::Point& position) {
  setPosition(calcViewPointForPosition(position));
}

void ExploreScene::addChildAtLocation(engine::Node* node, const PvEMapLocation& tile) {
  node->setPosition(convertFromTileLocationToMapPosition(tile));
  addChild(node);
}

// Places the marker and the camera at once, without a walk. Used alone it leaves _candidates
// untouched, so init reads them afterwards.
void ExploreScene::setPlayerLocation(const PvEMapLocation& tile) {
  engine::Point at = convertFromTileLocationToMapPosition(tile);
  if (_playerLayer) _playerLayer->setPosition(at);
  setViewPointCenter(at);
}

// While the marker is between two tiles, this gives the tile its position converts to at that
// moment.
PvEMapLocation ExploreScene::getPlayerLocation() const {
  return convertFromMapPositionToTileLocation(getPlayerPosition());
}

engine::Point ExploreScene::getPlayerPosition() const {
  return _playerLayer ? _playerLayer->position() : engine::Point();
}

// The property can name several ways separated by slashes, such as "Up/Left". The answer is empty
// when there is no Path layer or the tile is blank there, which gid 0 means.
std::string ExploreScene::getDirectionAtLocation(const PvEMapLocation& tile) const {
  if (!_tileMap || !_pathLayer) return "";
  std::uint32_t gid = _pathLayer->gidAt(static_cast<int>(tile.x), static_cast<int>(tile.y));
  return gid == 0 ? std::string() : _tileMap->tileProperties(gid).getString("Direction");
}

int ExploreScene::getCurrentLocationInstanceId() const { return _registry.instanceAt(getPlayerLocation()); }

ExploreScene::ObjectList ExploreScene::getObjectsAtLocation(const PvEMapLocation& tile) const {
  return _registry.objectsAt(tile);
}

int ExploreScene::getBattleDialogId(const std::string& name, const PvEMapLocation& tile) const {
  return _registry.dialogId(name, tile);
}

// The catch covers both the lookup and the creation of the layer, so a logic_error from either
// becomes null.
PvEDialogLayer* ExploreScene::getBattleDialog(const std::string& name, const PvEMapLocation& tile) const {
  try {
    return PvEDialogLayer::create(getBattleDialogId(name, tile));
  } catch (const std::logic_error&) {
    return nullptr;
  }
}

// Each step supplies the key for the next, and a formation or skin id of 0 means there is none, so
// the search ends without a lookup.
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
  if (!npc || npc->skinName.empty()) return "";
  return npc->getAvatarFileName(npc->getRarity());
}

// 0 stands for no monster found, which placeObjects treats as normal size.
int ExploreScene::findMonsterRarity(int mapId, int instanceId) {
  const NpcPrototype* npc = findMonsterOnMap(mapId, instanceId);
  return npc ? npc->rarity : 0;
}

// Called again whenever the main card changes. Missing nodes, a null card or a missing texture
// leave the current picture as it is.
void ExploreScene::updatePlayerSprite() {
  if (!_player) return;
  Card card = User::Self()->getMainCard();
  if (card.isNull()) return;
  engine::Node* holder = _player->childByTag(1);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(holder ? holder->childByTag(1) : nullptr))
    if (engine::Texture* texture = card.getBigIconTexture()) sprite->setTexture(texture);
  engine::Node* rarityHolder = _player->childByTag(2);
  if (auto* rarity = dynamic_cast<HeroRarity*>(rarityHolder ? rarityHolder->childByTag(1) : nullptr))
    rarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
}

// Turns the sprite only when there is exactly one way on; at a fork or a dead end it keeps its
// last facing. Left and Down are mirrored, Right and Up are not.
void ExploreScene::updatePlayerDirection() {
  if (_candidates.size() != 1 || !_player) return;
  engine::Node* holder = _player->childByTag(1);
  if (auto* sprite = dynamic_cast<engine::Sprite*>(holder ? holder->childByTag(1) : nullptr))
    sprite->setFlipX(_candidates[0] == "Left" || _candidates[0] == "Down");
}

void ExploreScene::playMoveAnimation() { playCCBAnimation(_player, "move"); }

void ExploreScene::playIdleAnimation() { playCCBAnimation(_player, "idle"); }

void ExploreScene::mapClicked() {
  // A mini map that has a parent is already open, and adding it again would give it a second one.
  if (!_miniMap || !root() || _miniMap->parent()) return;
  // It goes into the scene rather than this layer, so the camera offset does not shift it.
  root()->addChild(_miniMap.get());
  _miniMap->show();
}

engine::TapItem* ExploreScene::arrow(const std::string& direction) const {
  auto it = _arrows.find(direction);
  return it == _arrows.end() ? nullptr : it->second;
}

// Puts the arrow on the neighbouring tile in that direction, half a tile height lower, counted
// from where the player stands now. It therefore has to be called after the walk has ended.
void ExploreScene::displayArrow(const std::string& direction) {
  engine::TapItem* item = arrow(direction);
  if (!item) return;
  engine::Point step = directionToDelta(direction);
  PvEMapLocation here = getPlayerLocation();
  engine::Point at = convertFromTileLocationToMapPosition(PvEMapLocation(here.x + step.x, here.y + step.y));
  at.y -= _geometry->tileSize().height / 2;
  // The item sits three levels down its layout: the layout is what moves.
  engine::Node* layout = item->parent() && item->parent()->parent() ? item->parent()->parent()->parent() : nullptr;
  if (layout) layout->setPosition(at);
  // Clears a highlight left from an earlier fork, where this arrow may have been the first.
  item->unselected();
  item->setVisible(true);
}

// The first direction is highlighted only after all arrows are shown, because displayArrow resets
// the highlight.
void ExploreScene::displayArrows(const std::vector<std::string>& directions) {
  for (const std::string& word : directions) displayArrow(word);
  if (!directions.empty())
    if (engine::TapItem* first = arrow(directions.front())) first->selected();
}

// The items are hidden, not destroyed, so the pointers in _arrows remain usable for the next fork.
void ExploreScene::removeArrows() {
  for (auto& [word, item] : _arrows) item->setVisible(false);
}

// Words other than the four directions are dropped and the order of the property is kept:
// "Up/Foo/Left" gives Up, Left. A tile without directions leaves the list empty.
void ExploreScene::readCandidates(const PvEMapLocation& tile) {
  _candidates.clear();
  for (const std::string& word : split(getDirectionAtLocation(tile), "/"))
    if (std::find(std::begin(kDirections), std::end(kDirections), word) != std::end(kDirections))
      _candidates.push_back(word);
}

bool ExploreScene::isConsumed(const engine::Node* node) const { return _registry.isConsumed(node); }

void ExploreScene::consume(engine::Node* node) { _registry.consume(node); }

// The handlers capture this layer, so they are registered on entering and taken off in onExit.
void ExploreScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { updatePlayerData(); });
  notifier.observe(this, notification::kPveEnergyRefilled, [this](engine::RefCounted*) { updatePlayerData(); });
  notifier.observe(this, notification::kPveEnergyRefillFailed, [this](engine::RefCounted* payload) {
    // A payload that is not a string, or is null, is passed on as empty text.
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    onPveEnergyRefillFailed(text ? text->value() : std::string());
  });
}

// Notices are fetched only from the end of the transition until onExit turns them off again.
void ExploreScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  GameManager::sharedGameManager()->enableFetchNotices(true);
}

void ExploreScene::onExit() {
  engine::InputLayer::onExit();
  // Without this the notifier could call handlers whose layer is already gone.
  engine::Notifier::shared().removeAll(this);
  GameManager::sharedGameManager()->enableFetchNotices(false);
}

// Copies the user's current values to the HUD. Before scene() has linked one, the call has no
// effect.
void ExploreScene::updatePlayerData() {
  if (!_hud) return;
  const User* u = User::Self();
  const WorldParPrototype& par = WorldParPrototype::shared();
  _hud->updateHudContent(u->gold, u->level, u->smallBoxNum, u->bigBoxNum, u->energy, par.maxEnergy, u->pkPoint,
                         par.maxPkpoint, u->exp, u->maxExp);
}

// With no battle fought yet the HUD is left alone, as there is no rate to show.
void ExploreScene::updateWinRate() {
  const User* u = User::Self();
  if (_hud && u->pveWin + u->pveFail > 0) _hud->updateWinRate(u->pveWin, u->pveFail, true);
}

// Makes the next card in fighting order the hero shown on the map, going back to the first after
// the last. With cards at positions 1, 3 and 4, a current card at 3 gives 4, and one at 4 gives 1.
void ExploreScene::rotateHeroClicked() {
  std::vector<Card> cards = User::Self()->getCardsInSite();
  if (cards.size() < 2) return;
  std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.fightPos < b.fightPos; });
  Card current = User::Self()->getMainCard();
  // Stays 0 when the current card is not among the fielded ones, so the turn begins with the
  // lowest position.
  std::size_t next = 0;
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i].id == current.id) next = (i + 1) % cards.size();
  // The position has to be stored before the sprite is refreshed, because updatePlayerSprite asks
  // the user for the main card again.
  GameManager::sharedGameManager()->setUserHudHeroPos(cards[next].fightPos);
  updatePlayerSprite();
}
