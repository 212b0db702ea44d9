// Two roles of the local server's demo world, one after the other in one process: the veteran logs in and
// plays the formation, the tower and the ladder, the game returns to login, and the demo role logs in. No
// process-wide record may still hold anything of the veteran.
#include <gtest/gtest.h>

#include <json/json.h>

#include <optional>
#include <string>

#include "app/PlayerRecords.h"
#include "base/NodeUtil.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/SkinBag.h"
#include "data/User.h"
#include "devserver/World.h"
#include "devserver/src/world/ZoneAccounts.h"
#include "engine/scene/Stage.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "heroes/growth/HeroLvUpCell.h"
#include "modes/arena/LadderCandidateUI.h"
#include "modes/arena/LadderScene.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "runtime/BadgeManager.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SceneIds.h"
#include "runtime/TutorialConfig.h"
#include "social/ChatHelper.h"
#include "social/FriendCheckScene.h"
#include "social/FriendsModel.h"
#include "social/PlayerSearchHelper.h"
#include "social/WorldChatHelper.h"
#include "tests/classes/account/LoginWorld.h"

namespace {

using Tower = GeocentricAdventureScene;

// A skin only the veteran owns, worn by one of its heroes; a tutorial only the veteran has done.
constexpr int kVeteransSkinType = 5003;
constexpr int kVeteransSkin = 800302;
constexpr const char* kVeteransTutorial = "101";

template <class T>
T* onStage() {
  T* found = nullptr;
  forEachInTree(engine::Stage::shared().top(), [&](engine::Node* n) {
    if (!found) found = dynamic_cast<T*>(n);
  });
  return found;
}

struct TwoRoles : LoginWorld {
  TwoRoles() {
    dataFolder = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
    zoneLabel = "S1 Valemoor";
  }
  void SetUp() override {
    LoginWorld::SetUp();
    PlayerRecords::install();
  }
  void TearDown() override {
    PlayerRecords::forget();
    RuntimeLinks::shared().forgetPlayer = nullptr;
  }
  GameManager* gm() { return GameManager::sharedGameManager(); }
  bool idle() { return !gm()->isIndicatorActived(); }

  // The veteran as the server seeds it, with what the demo role lacks.
  void seedVeteran() {
    startServer();
    ASSERT_TRUE(server->server().run([](devserver::World& w) {
      // The role the zone login would make of the channel account, made now.
      devserver::world::ZoneAccount* account = w.accounts().channel("veteran");
      if (!account) return false;
      std::optional<std::int64_t> role = w.accounts().roleOf(account->id, 1);
      if (!role) role = w.accounts().addRole(account->id, 1);
      bool fromTemplate = false;
      devserver::PlayerState* veteran = w.player(*role);
      if (!veteran) veteran = &w.createRole(*role, 1, account->seed, &fromTemplate);
      Json::Value skin(Json::objectValue);
      skin["id"] = 50;
      skin["skinId"] = kVeteransSkin;
      skin["cardId"] = kVeteransSkinType;
      skin["status"] = 1;
      veteran->keyed["skin"][50] = skin;
      veteran->tutorials.push_back(std::string(kVeteransTutorial) + ",group1");
      veteran->role["arenaFightTime"] = 0;
      return true;
    }));
  }

  // Hero 2 taken off its site and the line-up saved.
  void playFormation() {
    engine::Scene* scene = gm()->pushSceneWithID(kSceneHeroFormation, kTransitionNone);
    ASSERT_NE(scene, nullptr);
    settle();
    HeroFormationLayer* layer = onStage<HeroFormationLayer>();
    ASSERT_NE(layer, nullptr);
    for (std::size_t i = 0; i < layer->cards().size(); ++i)
      if (layer->cards()[i].id == 2)
        if (auto* cell = dynamic_cast<HeroLvUpCell*>(layer->grid()->cellAtIndex(static_cast<int>(i))))
          touches.tapNode(cell->content());
    frames.step();
    ASSERT_TRUE(layer->isChanged());
    layer->confirmClicked(nullptr);
    ASSERT_TRUE(waitFor([&] { return idle() && User::Self()->getCardByUID(2).fightPos == 0; }));
  }

  // The tower entered, a free revival taken.
  void playTower() {
    gm()->replaceSceneWithID(kSceneGeocentricAdventure, kTransitionNone);
    ASSERT_TRUE(waitFor([&] { return Tower::s_sharedInstance && idle() && Tower::_currentCheckPoint == 2; }));
    Tower::s_sharedInstance->confirmRevival();
    ASSERT_TRUE(waitFor([&] { return idle() && User::Self()->getLimits(8) == 1; }));
    ASSERT_FALSE(Tower::s_gaBattleFriendHeroes.empty());
  }

  // The ladder entered and the opponent of rank 3 fought to the result.
  void playLadder() {
    gm()->replaceSceneWithID(kSceneLadder, kTransitionNone);
    LadderScene* ladder = nullptr;
    ASSERT_TRUE(waitFor([&] { return (ladder = onStage<LadderScene>()) && !ladder->isRequesting(); }));
    settle();
    LadderCandidateUI* row = nullptr;
    forEachInTree(ladder, [&](engine::Node* n) {
      if (auto* r = dynamic_cast<LadderCandidateUI*>(n))
        if (r->opponent().getArenaRank() == 3) row = r;
    });
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->challengeButton(), nullptr);
    touches.tapNode(row->challengeButton());
    BattleScene* battle = nullptr;
    ASSERT_TRUE(waitFor([&] { return (battle = onStage<BattleScene>()) != nullptr; }));
    battle->skipBattle();
    ASSERT_TRUE(waitFor([&] { return onStage<BattleScore>() != nullptr; }));
    ASSERT_TRUE(BattleScene::battleRuntimeData().isObject());
    // The result queue played to its end, which reloads the ladder.
    for (int guard = 0; guard < 10; ++guard) {
      if (BattleScore* score = onStage<BattleScore>())
        score->confirmClicked(nullptr);
      else if (ConfirmDialog* dialog = onStage<ConfirmDialog>())
        dialog->confirmClicked(nullptr, 0);
      else
        break;
      settle();
    }
    ASSERT_TRUE(waitFor([&] { return !ladder->isRequesting() && idle(); }));
  }
};

}  // namespace

TEST_F(TwoRoles, TheSecondRoleFindsNothingOfTheFirstInAnyProcessWideRecord) {
  seedVeteran();
  java.uin = "veteran";
  enterAs("veteran", kSceneSystemNotice);
  ASSERT_EQ(User::Self()->roleName, "Veteran");
  ASSERT_TRUE(SkinBag::Self()->hasSkin(kVeteransSkinType, kVeteransSkin));
  ASSERT_TRUE(TutorialConfig::sharedTutorialConfig()->hasDoneTutorial(kVeteransTutorial));
  gm()->replaceSceneWithID(kSceneMainMenu, kTransitionNone);
  ASSERT_TRUE(waitForScene(kSceneMainMenu));
  playFormation();
  playTower();
  playLadder();
  // What the screens that keep them would leave, where these roads do not reach: the lineup and the
  // friends of other players last seen, a badge, the map chosen.
  FriendCheckScene::setPlayerInfo("Borin", 26);
  Json::Value friends(Json::arrayValue);
  friends.append(Json::Value(Json::objectValue));
  friends[0]["status"] = 3;
  friends[0]["roleId"] = 90001;
  friends[0]["roleName"] = "Astrid";
  FriendsModel::share()->reset(friends);
  ASSERT_EQ(FriendsModel::share()->friends().size(), 1u);
  BadgeManager::shared()->increaseBadge(EBadgeType::Bag);
  gm()->selectMap(205);
  PlayerSearchHelper::share()->setSearchKey("Astrid");
  ChatHelper::share()->setSelectedFriendId(90001);
  ASSERT_GT(WorldChatHelper::share()->size(), 0) << "the hub's banner entered the zone's world chat";

  gm()->returnToLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  java.form = "uid=demo&token=demo-token";
  java.uin = "demo";
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));

  const User& user = *User::Self();
  const Json::Value demo = LoginWorld::demoPlayer("demo");
  EXPECT_EQ(user.roleName, "Demo");
  EXPECT_EQ(user.getRecipeDebris().size(), demo["recipeDebris"].size()) << "recipe pieces";
  EXPECT_EQ(user.getItems().size(), demo["item"].size());
  EXPECT_EQ(user.getLimits(8), 0) << "the veteran's revival";
  EXPECT_EQ(user.getCardByUID(2).fightPos, 2) << "the demo role's own line-up";
  EXPECT_FALSE(SkinBag::Self()->hasSkin(kVeteransSkinType, kVeteransSkin));
  EXPECT_NE(SkinBag::Self()->curEquipID(kVeteransSkinType), kVeteransSkin);
  EXPECT_FALSE(TutorialConfig::sharedTutorialConfig()->hasDoneTutorial(kVeteransTutorial));
  EXPECT_EQ(BadgeManager::shared()->getBadgeNum(EBadgeType::Bag), 0);
  EXPECT_EQ(gm()->getCurrentRegionId(), 0);
  EXPECT_NE(gm()->getCurrentMapId(), 205);
  // The tower run, the last battle and the other players seen.
  EXPECT_TRUE(Tower::_value.isNull());
  EXPECT_EQ(Tower::_currentCheckPoint, 1);
  EXPECT_TRUE(Tower::s_gaBattleUserHeroes.empty());
  EXPECT_TRUE(Tower::s_gaBattleFriendHeroes.empty());
  EXPECT_TRUE(BattleScene::battleRuntimeData().isNull());
  EXPECT_TRUE(BattleScene::targetRoleName().empty());
  EXPECT_FALSE(BattleScene::hasCompletedCallBack());
  EXPECT_TRUE(BattleScene::userCardIds().empty());
  EXPECT_TRUE(FriendCheckScene::playerName().empty());
  EXPECT_EQ(FriendsModel::share()->friends().size(), 0u);
  EXPECT_TRUE(PlayerSearchHelper::share()->searchKey().empty()) << "the friends screen's search";
  EXPECT_EQ(ChatHelper::share()->getSelectedFriendId(), 0);
  EXPECT_EQ(WorldChatHelper::share()->size(), 0) << "the last zone's world chat lines";
}
