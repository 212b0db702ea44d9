#pragma once

#include <array>
#include <string>
#include <vector>

#include <json/value.h>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "modes/tower/GABattleFriendHero.h"
#include "modes/tower/GABattleUserHero.h"

namespace engine {
class ScrollArea;
class TapItem;
}  // namespace engine
class GAFightCell;
class GAHeroCell;
class GAMap;
class JsonResponse;
class WebSocketDelegate;

// The tower (scene 50): its map of check points, the current floor's enemy teams or the prize box, the run's
// heroes, and the reset, revival and prize requests. Every return to the screen reloads the state. The state is
// shared by the tower's screens without a reference to one: the last tower state reply and the lists made from
// it, with the layout members of the one tower screen.
class GeocentricAdventureScene : public engine::InputLayer,
                                 public engine::ActionBinder,
                                 public engine::MemberBinder,
                                 public engine::LayoutLoaded,
                                 public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu.ccbi";
  static constexpr int kHeroCells = 5;
  // The sites of one enemy team: NPC skin ids (0 an empty site) and rarities.
  struct NpcTeam {
    std::array<int, 6> skinIds{};
    std::array<int, 6> rarities{};
  };
  static constexpr int kFirstCheckPoint = 1;
  static constexpr int kLastCheckPoint = 17;

  // A new autoreleased scene, never null; its screen is remembered in s_sharedInstance.
  static engine::Scene* scene();
  static GeocentricAdventureScene* create();
  GeocentricAdventureScene();
  ~GeocentricAdventureScene() override;
  bool init() override;
  void onEnterTransitionFinished() override;

  // Keeps and draws a tower state with a run under way.
  static void setCheckPoint(const Json::Value& state);
  // Draws no run: the ready layer at check point 1.
  static void setFirstCheckPoint();
  // Shows one floor's enemy teams (2 to 16) or the prize box (17).
  static void setLevel(int checkPoint);
  static void setMapOffset(int checkPoint);
  static int getUserHeroAliveCount();
  // The map's x offset for a check point.
  static float mapOffsetOf(int checkPoint);

  void backClicked(engine::Node* sender);
  void onClickCheckHeroes(engine::Node* sender);
  void onClickHelp(engine::Node* sender);
  void onClickResetLevel(engine::Node* sender);
  void onClickResetHero(engine::Node* sender);
  void onClickBox(engine::Node* sender);
  // The dialogs' confirms.
  void confirmReset();
  void confirmRevival();

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }
  const Json::Value& lastPrize() const { return _prize; }

  // Takes the "data" of a tower state reply with "status" 1: keeps it and rebuilds the shared lists, the check
  // point and the day's counters. Members that are missing or of the wrong type read as empty.
  static void loadTowerState(const Json::Value& data);
  // Back to no run: check point 1, empty lists, the counters recomputed.
  static void clearTowerState();

  // The "friends" entry whose "index" equals it; the null value when none.
  static const Json::Value& getFriendValueByIndex(int index);
  // The "towerMsg" floor of a check point 2 to 17; the null value outside or when missing.
  static const Json::Value& floorOf(int checkPoint);
  // Shows the current floor's recovered HP and plays the timeline on the tower screen; nothing while no tower
  // screen is on.
  static void setPlayAnimation(const std::string& timeline);

  static int _currentCheckPoint;
  static Json::Value _value;
  static std::vector<GABattleUserHero> s_gaBattleUserHeroes;
  static std::vector<GABattleFriendHero> s_gaBattleFriendHeroes;
  static std::array<NpcTeam, 3> s_gaBattleNpcHeroes;
  static int s_resetCount;
  static int s_revivalFreeCount;
  static bool s_isEnter;
  static GeocentricAdventureScene* s_sharedInstance;  // not retained; cleared when it goes

  // Layout members of the one tower screen; not retained, parts of its tree.
  static engine::ScrollArea* _map;
  static engine::Node* _readyLayer;
  static engine::Node* _fightLayer;
  static engine::Node* _boxLayer;
  static std::array<GAHeroCell*, kHeroCells> _heroCells;
  static engine::Node* _currentStar;
  static engine::Node* _starCount;
  static engine::TapItem* _goldenBox;
  static engine::TapItem* _silverBox;
  static engine::TapItem* _bronzeBox;
  static engine::TapItem* _reviveButton;
  static engine::TapItem* _resetButton;
  static engine::Node* _revivalNumFreeCount;
  static engine::Node* _resetNumCount;
  static engine::Node* _animAddNumber;
  static engine::Node* _animMinusNumber;
  static engine::Node* _getBoxLabel;
  static engine::Node* _hasBoxLabel;
  static GAMap* _gaMap;

 private:
  static void rebuildCounters();
  static void rebuildNpcTeams(int checkPoint);
  static void drawCounters(bool clampResets);
  static void clearHeroCell(GAHeroCell* cell);
  static void drawHeroes();
  // Check point 17's buttons, with the box the stars earn shown while it waits.
  static void drawBox(int stars, bool waiting);
  static void clearMembers();
  void send(const char* type, const Json::Value& data,
            void (GeocentricAdventureScene::*handler)(WebSocketDelegate*, JsonResponse*));
  // The reply's data after the shared check, merged into the player through the event bus; null on an error.
  const Json::Value* mergedReply(JsonResponse* response, const char* reason);
  void onEnterReply(WebSocketDelegate* socket, JsonResponse* response);
  void onRevivalReply(WebSocketDelegate* socket, JsonResponse* response);
  void onResetReply(WebSocketDelegate* socket, JsonResponse* response);
  void onPrizeReply(WebSocketDelegate* socket, JsonResponse* response);

  Json::Value _prize;
  LayoutMembers _members;
};

class GeocentricAdventureSceneLoader
    : public NodeLoader<GeocentricAdventureSceneLoader, GeocentricAdventureScene, engine::LayerBuilder> {};
