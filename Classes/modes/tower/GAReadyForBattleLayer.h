#pragma once

#include <array>
#include <string>
#include <vector>

#include <json/value.h>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PvEServerResponse.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "heroes/formation/HeroFormationHeroSet.h"
#include "modes/tower/GABattleHero.h"
#include "modes/tower/GAHeroCell.h"

class JsonResponse;
class WebSocketDelegate;

// The tower's pre-battle screen: the chosen enemy team, the player's five tower heroes and an optional
// borrowed one, placed on six sites; the fight is one channel request whose script the battle scene replays.
// Closing the last dialog after the fight returns to the tower screen.
class GAReadyForBattleLayer : public engine::InputLayer,
                              public engine::MemberBinder,
                              public engine::ActionBinder,
                              public engine::LayoutLoaded,
                              public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_ReadyForBattle.ccbi";
  static constexpr int kOwnHeroes = 5;
  static constexpr int kSites = 6;
  static constexpr int kTouchPriority = -129;

  // A new autoreleased scene holding the screen as its first child, never null.
  static engine::Scene* scene();
  static GAReadyForBattleLayer* create();
  GAReadyForBattleLayer();
  bool init() override;

  // The tower screen's choice: the floor sent, the enemy team number 0 to 2, its row id and allowed count.
  void setInfo(int floorId, int teamNo, int teamId, int allowed);
  void reload();
  // Shows the borrowed hero of that "index".
  void setButton(int index);
  void checkFriendButton();
  void onClickHero(GAHeroCell* cell);
  void onDragInSite(int site);
  void onTouchUpInSite(int site);
  void onTouchUpInTable(int position);
  void requestBattle();
  void responseBattle(WebSocketDelegate* channel, JsonResponse* response);
  void enterBattle(const PvEServerResponse& data, bool replaying);
  void onBattleEnd(int winState);

  int getInSiteCount() const;
  int getUserHeroAliveCount() const;
  int getFriendHeroCanUseCount() const;
  bool checkHasUserCard() const;
  bool checkHasFriendCard() const;
  int getHeroIdx(int site) const;
  int getEmptySite(int from) const;
  int getEmptySiteByProfessionTag(int skinId) const;
  // The tower screen's timeline after a fight of that win state: "+hp", "-hp" or none.
  static std::string endTimeline(int winState);

  const std::vector<GABattleHero>& heroes() const { return _heroes; }
  // The six sites' "index" values as the fight sends them, 0 for an empty site.
  Json::Value formation() const;
  bool isStranger() const { return _stranger; }
  GAHeroCell* heroCell(int position) const;
  GAHeroCell* friendHeroCell() const { return _friendHeroCell; }

  void closeClicked(engine::Node* sender);
  void onClickCheckFriends(engine::Node* sender);
  void onClickStartBattle(engine::Node* sender);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void scheduleReload();
  void showHero(HeroFormationHeroSet* set, int skinId, int rarity);
  int positionOfCell(GAHeroCell* cell) const;
  void takeOut(int position);
  void requestFollow();
  void onFollowReply(JsonResponse* response);

  // Not retained: parts of the layout tree.
  std::array<GAHeroCell*, kOwnHeroes> _heroCells{};
  GAHeroCell* _friendHeroCell = nullptr;
  std::array<HeroFormationHeroSet*, kSites> _myHeroSets{};
  std::array<HeroFormationHeroSet*, kSites> _enemyHeroSets{};
  engine::TapItem* _friendButton = nullptr;
  engine::Node* _unSiteNode = nullptr;
  engine::Node* _curNumber = nullptr;
  engine::Node* _maxNumber = nullptr;
  engine::Sprite* _dragNode = nullptr;  // not retained: a child while a drag lasts
  LayoutMembers _members;

  int _floorId = 0;
  int _teamId = 0;
  int _allowed = 0;
  int _knownLevel = 0;
  bool _stranger = false;
  bool _dropped = false;
  int _ownerRoleId = 0;
  std::vector<GABattleHero> _heroes;
  PvEServerResponse _battleData;
};

class GAReadyForBattleLayerLoader
    : public NodeLoader<GAReadyForBattleLayerLoader, GAReadyForBattleLayer, engine::LayerBuilder> {};
