/*
 * Turns a scene id into a new scene through a table of factory functions indexed by that id.
 * create() checks the id, calls the entry and tags the result, so the position in the table is the
 * only link between an id and its screen. The table holds plain function pointers fixed at compile
 * time, and no scene exists until create() asks for one. To add a screen, append its factory at
 * the end and move the assertion on to the new last id.
 */
#include "app/SceneCatalog.h"

#include "account/LoginScene.h"
#include "account/SettingScene.h"
#include "app/MainMenuScene.h"
#include "battle/BattleScene.h"
#include "battle/OpenShowLayer.h"
#include "heroes/bag/BagScene.h"
#include "heroes/equipment/EquipMainScene.h"
#include "heroes/equipment/InhibitorScene.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "heroes/growth/HeroAdvanceScene.h"
#include "heroes/growth/HeroLevelUpScene.h"
#include "heroes/growth/HeroOverviewScene.h"
#include "heroes/growth/HeroSkinScene.h"
#include "heroes/handbook/EquipHandbookDetailLayer.h"
#include "heroes/handbook/HandbookScene.h"
#include "heroes/handbook/HeroHandbookDetailLayer.h"
#include "modes/arena/LadderScene.h"
#include "modes/arena/RobMainScene.h"
#include "modes/boss/BushActivity.h"
#include "modes/boss/CombatRankScene.h"
#include "modes/boss/DungeonActivityScene.h"
#include "modes/boss/DungeonBossScene.h"
#include "modes/boss/DungeonMapScene.h"
#include "modes/explore/ExploreScene.h"
#include "modes/maps/ChallengeAreaScene.h"
#include "modes/maps/WorldMapScene.h"
#include "modes/tower/GAInviteFriendsLayer.h"
#include "modes/tower/GAReadyForBattleLayer.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "runtime/LogoLayer.h"
#include "runtime/SceneIds.h"
#include "shop/AchievementScene.h"
#include "shop/ActivityScene.h"
#include "shop/ConsumptionRefundScene.h"
#include "shop/DailyQuestScene.h"
#include "shop/FirstPayX3Scene.h"
#include "shop/LevelCompetitionActivity.h"
#include "shop/LotteryScene.h"
#include "shop/LuckyRollerScene.h"
#include "shop/MilepostScene.h"
#include "shop/MonthlyCardScene.h"
#include "shop/PayScene.h"
#include "shop/RankCompetitionActivity.h"
#include "shop/RedBagActivity.h"
#include "shop/StoreScene.h"
#include "shop/SystemNoticeLayer.h"
#include "shop/TaskActivity.h"
#include "shop/TwistedFateScene.h"
#include "shop/VipScene.h"
#include "social/ChatScene.h"
#include "social/FBInviteFriendsScene.h"
#include "social/FriendCheckScene.h"
#include "social/FriendScene.h"
#include "social/NoticeScene.h"

namespace {

using Factory = engine::Scene* (*)();

// Index = scene id; null where the id makes no scene.
constexpr Factory kFactories[] = {
    &ExploreScene::scene,              // 0
    &LoginScene::scene,                // 1
    &MainMenuScene::scene,             // 2
    &WorldMapScene::scene,             // 3
    nullptr,                           // 4
    &InhibitorScene::scene,            // 5
    &EquipMainScene::scene,            // 6
    &LotteryScene::scene,              // 7
    &RobMainScene::scene,              // 8
    &BattleScene::scene,               // 9
    &HeroOverviewScene::scene,         // 10
    &HandbookScene::scene,             // 11
    &HeroHandbookDetailLayer::scene,   // 12
    &EquipHandbookDetailLayer::scene,  // 13
    &HeroLevelUpScene::scene,          // 14
    &HeroAdvanceScene::scene,          // 15
    &HeroFormationLayer::scene,        // 16
    &HeroSkinScene::scene,             // 17
    &LogoLayer::scene,                 // 18
    &NoticeScene::scene,               // 19
    &SystemNoticeLayer::scene,         // 20
    &BagScene::scene,                  // 21
    &StoreScene::scene,                // 22
    &PayScene::scene,                  // 23
    &OpenShowLayer::scene,             // 24
    &LadderScene::scene,               // 25
    &DailyQuestScene::scene,           // 26
    &VipScene::scene,                  // 27
    &ChallengeAreaScene::scene,        // 28
    &ConsumptionRefundScene::scene,    // 29
    &SettingScene::scene,              // 30
    &DungeonMapScene::scene,           // 31
    &DungeonBossScene::scene,          // 32
    &FriendScene::scene,               // 33
    &ChatScene::scene,                 // 34
    &ActivityScene::scene,             // 35
    &FriendCheckScene::scene,          // 36
    &AchievementScene::scene,          // 37
    &DungeonActivityScene::scene,      // 38
    &FirstPayX3Scene::scene,           // 39
    &MonthlyCardScene::scene,          // 40
    &TwistedFateScene::scene,          // 41
    &RankCompetitionActivity::scene,   // 42
    &LevelCompetitionActivity::scene,  // 43
    &TaskActivity::scene,              // 44
    &RedBagActivity::scene,            // 45
    &BushActivity::scene,              // 46
    &CombatRankScene::scene,           // 47
    &MilepostScene::scene,             // 48
    &FBInviteFriendsScene::scene,      // 49
    &GeocentricAdventureScene::scene,  // 50
    &GAReadyForBattleLayer::scene,     // 51
    &GAInviteFriendsLayer::scene,      // 52
    &LuckyRollerScene::scene,          // 53
};
// Counted from the table itself, so the range check in create() follows when an entry is added:
// ids 0 to 53 give 54.
constexpr int kFactoryCount = static_cast<int>(sizeof(kFactories) / sizeof(kFactories[0]));
// Stops the build when the table and the last id drift apart, for example when an entry is
// dropped. It compares the length only: two swapped entries still compile and open each other's
// screens. The null at 4 keeps its place for the same reason, since without it id 5 and all later
// ones would shift by one.
static_assert(kFactoryCount == kSceneLuckyRoller + 1, "one entry per scene id");

}  // namespace

engine::Scene* SceneCatalog::create(int sceneId) {
  // The range must be tested before the table is read. Ids -1 and 54 stop at the range tests,
  // while 4 is in range and stops at its null entry. Id 0 is a real scene, so it cannot stand for
  // "none".
  if (sceneId < 0 || sceneId >= kFactoryCount || !kFactories[sceneId]) return nullptr;
  // A factory may itself give null, so callers have to expect null for a listed id too. Nothing
  // here retains the scene.
  engine::Scene* scene = kFactories[sceneId]();
  // The factories take no argument and are not told their id, so the tag is set here: create(2)
  // gives the hub tagged 2.
  if (scene) scene->setTag(sceneId);
  return scene;
}
