#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/PvEServerResponse.h"
#include "engine/map/TileLayer.h"
#include "engine/map/TileMap.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TapItem.h"
#include "modes/explore/ExploreMapGeometry.h"
#include "modes/explore/ExploreMapRegistry.h"
#include "modes/explore/PvEMap.h"
#include "modes/explore/PvEMapLocation.h"
#include "runtime/DialogLayer.h"

class ExploreHudLayer;
class SequentialUIPlayer;
class NpcPrototype;
class PvEDialogLayer;
class PvEMiniMapLayer;
class UserModel;

// The explore map (scene 0): the player walks a campaign, grass, cave or trial map tile by tile. One step
// request goes out per walk, towards the next tile with an instance id; the reply is read when the walk stops,
// where the tile's objects are used up (items, gold, boxes, battles, story dialogs) before the walk goes on,
// the directions are offered, or the map ends.
class ExploreScene : public engine::InputLayer {
 public:
  using MapObject = ExploreMapRegistry::MapObject;
  using ObjectList = ExploreMapRegistry::ObjectList;

  static constexpr int kOpeningMap = 100;
  static constexpr int kSearchTiles = 4;
  static constexpr float kRetrySeconds = 1.0f;
  static constexpr float kAutoWalkSeconds = 0.2f;
  static constexpr float kDialogGapSeconds = 0.2f;
  static constexpr int kPlayerZ = 9999;
  static constexpr int kMarkerZ = 9;
  static constexpr int kArrowsZ = 5;

  static engine::Scene* scene();
  static ExploreScene* create();
  ExploreScene();
  bool init() override;
  ~ExploreScene() override;

  void setHudLayer(ExploreHudLayer* hud) { _hud = hud; }
  ExploreHudLayer* hudLayer() const { return _hud; }

  // Coordinates and camera.
  PvEMapLocation convertFromObjectLayerXYToTileLocation(float x, float y) const;
  engine::Point convertFromTileLocationToMapPosition(const PvEMapLocation& tile) const;
  PvEMapLocation convertFromMapPositionToTileLocation(const engine::Point& position) const;
  engine::Point calcViewPointForPosition(const engine::Point& position) const;
  void setViewPointCenter(const engine::Point& position);
  void addChildAtLocation(engine::Node* node, const PvEMapLocation& tile);
  void setPlayerLocation(const PvEMapLocation& tile);
  PvEMapLocation getPlayerLocation() const;
  engine::Point getPlayerPosition() const;

  // Map queries.
  std::string getDirectionAtLocation(const PvEMapLocation& tile) const;
  PvEMapLocation getDestinationLocation() const { return _destination; }
  bool hasArrivedDestination() const { return getPlayerLocation() == _destination; }
  int getCurrentLocationInstanceId() const;
  ObjectList getObjectsAtLocation(const PvEMapLocation& tile) const;
  // Throws std::logic_error "cannot find dialog" when the tile has no dialog of that name.
  int getBattleDialogId(const std::string& name, const PvEMapLocation& tile) const;
  // Null when the tile has no such dialog or its lines cannot be set up.
  PvEDialogLayer* getBattleDialog(const std::string& name, const PvEMapLocation& tile) const;

  // The stage's monster of an instance: pveall -> formation -> its skin's NPC row; null when a step fails.
  static const NpcPrototype* findMonsterOnMap(int mapId, int instanceId);
  static std::string findMonsterSkinName(int mapId, int instanceId);
  static int findMonsterRarity(int mapId, int instanceId);

  // The marker.
  void updatePlayerSprite();
  void updatePlayerDirection();
  void playMoveAnimation();
  void playIdleAnimation();
  void mapClicked();
  void displayArrow(const std::string& direction);
  void displayArrows(const std::vector<std::string>& directions);
  void removeArrows();

  // Walking.
  void goClicked();
  void arrowUpClicked() { walkOnly("Up"); }
  void arrowDownClicked() { walkOnly("Down"); }
  void arrowLeftClicked() { walkOnly("Left"); }
  void arrowRightClicked() { walkOnly("Right"); }
  void chooseClicked();
  void forwardPlayerAlongDirection();
  int getNextLocationInstanceId() const;
  void forwardPlayerAlongDirectionBy(int tiles);
  void requestForwarding(int orderId, bool afterDefeat);
  virtual void recv(engine::HttpService* client, const engine::HttpResult& response);
  void error(int code, const std::string& message, bool moveBack);
  void error(int code, const std::string& message) { error(code, message, false); }
  void fatalError(int code, const std::string& message);
  void onPveEnergyRefillFailed(const std::string& text);
  void popOutOfEnergyUI();
  void afterEachStep();
  void playEnergyAnimation();

  // Stops and battles.
  void whenPlayerStopped(bool arrived);
  void enterBattleScene(const PvEServerResponse& reply, bool replaying);
  void OnBattleEnd(bool win);
  void OnBattleBegin() {}
  void battleEnd();
  void removeObjectAtPlayerLocationByName(const std::string& name);
  void playGoldAnimation(int gold);
  // The completion sequence of the map, then the screen it returns to.
  void ending();

  // The HUD side.
  void updatePlayerData();
  void updateWinRate();
  void rotateHeroClicked();

  void onEnter() override;
  void onEnterTransitionFinished() override;
  void onExit() override;

  // State, for the HUD and tests.
  bool isWalking() const { return _walking; }
  bool isAwaitingReply() const { return _awaitingReply; }
  bool isStoppedByError() const { return _stoppedByError; }
  bool continuesAfterDefeat() const { return _continueAfterDefeat; }
  int lastStopInstance() const { return _lastStopInstance; }
  const PvEServerResponse& lastReply() const { return _lastReply; }
  const std::vector<std::string>& candidateDirections() const { return _candidates; }
  const std::map<PvEMapLocation, ObjectList>& objectRegistry() const { return _registry.objects(); }
  bool isConsumed(const engine::Node* node) const;
  const std::set<int>& seenPreBattleDialogs() const { return _seenPreBattleDialogs; }
  engine::TileMap* tileMap() const { return _tileMap; }
  PvEMap* pathGraph() const { return _pathGraph.get(); }
  engine::Node* playerLayer() const { return _playerLayer; }
  engine::Node* playerMarker() const { return _player; }
  engine::Node* energyMarker() const { return _energyMarker; }
  engine::Node* goldMarker() const { return _goldMarker; }
  engine::TapItem* arrow(const std::string& direction) const;
  PvEMiniMapLayer* miniMap() const { return _miniMap.get(); }
  int mapWins() const { return _mapWins; }
  int mapLosses() const { return _mapLosses; }
  int rememberedLevel() const { return _rememberedLevel; }
  void rememberLevel(int level) { _rememberedLevel = level; }
  // The sequences of the last walk, in seconds: the marker's and the camera's.
  float lastWalkSeconds() const { return _lastWalkSeconds; }
  float lastCameraSeconds() const { return _lastCameraSeconds; }

 private:
  void walkOnly(const std::string& direction);
  void readCandidates(const PvEMapLocation& tile);
  void placeObjects(engine::MapObjectGroup* group, const PvEMapLocation& start, const PvEMapLocation& player);
  void buildPlayer();
  void buildArrows();
  void consume(engine::Node* node);
  void moveBackToLastStop();
  void resync(const PvEServerResponse& reply);
  // One entry of the tile's list; true when the evaluation ends there.
  bool handleObject(const MapObject& entry, bool& autoContinue);
  bool handleRandomEvent();
  void afterObjects(bool arrived, bool autoContinue);
  void afterBattleDialogs(bool win);
  std::string eventReason() const;
  engine::Node* root() const { return parent(); }

  int _mapId = 0;
  ExploreHudLayer* _hud = nullptr;      // not retained: a sibling in the scene
  engine::TileMap* _tileMap = nullptr;  // not retained: a child
  engine::TileLayer* _pathLayer = nullptr;
  std::unique_ptr<PvEMap> _pathGraph;
  std::unique_ptr<ExploreMapGeometry> _geometry;
  engine::Retained<PvEMiniMapLayer> _miniMap;
  engine::Node* _playerLayer = nullptr;  // not retained: children of the layer
  engine::Node* _player = nullptr;
  engine::Node* _energyMarker = nullptr;
  engine::Node* _goldMarker = nullptr;
  int _rememberedLevel = 0;
  std::shared_ptr<UserModel> _userModel;
  engine::Retained<DialogLayer> _hintHolder;
  bool _walking = false;
  bool _awaitingReply = false;
  bool _continueAfterDefeat = false;
  bool _retryScheduled = false;
  bool _stoppedByError = false;
  int _lastStopInstance = -1;
  PvEServerResponse _lastReply;
  ExploreMapRegistry _registry;
  int _mapWins = 0, _mapLosses = 0;
  std::set<int> _seenPreBattleDialogs;
  engine::Node* _arrowsLayer = nullptr;
  std::map<std::string, engine::TapItem*> _arrows;  // not retained: in the arrows layer
  std::vector<std::string> _candidates;
  PvEMapLocation _destination;
  int _target = -1;
  engine::Retained<engine::HttpCall> _pending;
  float _lastWalkSeconds = 0, _lastCameraSeconds = 0;
  SequentialUIPlayer* _resultQueue = nullptr;  // the post-battle dialogs on screen; it deletes itself
};
