/*
 * Drives the game manager through replacing, pushing and popping screens and returning to the
 * login, and checks the stage's stack, the remembered screen id, the purges, the music and the
 * tutorials. A switch changes the top of the stage at once, but the running scene follows only as
 * frames step, so tests read the top right after a call and step before they read the running
 * scene. Stage, audio, random numbers and runtime links are shared objects, so counts are compared
 * with a value taken earlier in the same test. Many switches use kTransitionNone, which leaves the
 * screen itself on top instead of a transition around it.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/SceneCatalog.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/services/Audio.h"
#include "runtime/HintDialog.h"
#include "runtime/LoadingScene.h"
#include "runtime/SceneRules.h"
#include "runtime/TransitionFadeEx.h"
#include "tests/classes/runtime/ManagerFixture.h"

using engine::Audio;
using engine::Stage;

namespace {

// With a start position of 0, rfind matches only at the beginning of the text. The count covers
// the whole record of calls, so tests compare two counts and not the number itself.
int musicStarts() {
  int n = 0;
  for (const std::string& call : Audio::shared().calls()) n += call.rfind("playMusic", 0) == 0 ? 1 : 0;
  return n;
}

// A level 1 player (the fixture locks the bag below level 10) on the hub.
struct SceneSwitchingTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    merge(R"({"role": {"roleId": 7, "level": 1}})");
    start(kSceneMainMenu);
  }
};

}  // namespace

TEST_F(SceneSwitchingTest, EveryScreenIdMakesASceneTaggedWithIt) {
  for (int id = 0; id <= 53; ++id) {
    engine::Scene* scene = SceneCatalog::create(id);
    // The region has a lock name and a tutorial trigger but no scene, so null is the right result
    // for it.
    if (id == kSceneRegion) {
      EXPECT_EQ(scene, nullptr);
      continue;
    }
    ASSERT_NE(scene, nullptr) << id;
    EXPECT_EQ(scene->tag(), id);
    // Never run: cleaned up as the stage cleans up a scene dropped without running, so that what its
    // layouts hold on to (timelines waiting for their end) lets go of it.
    scene->cleanup();
  }
  // These ids lie just outside the range 0 to 53 on both sides, and further away.
  for (int id : {-1, -54, 54, 100}) EXPECT_EQ(SceneCatalog::create(id), nullptr) << id;
}

// The tag alone would not show that two ids had been swapped, so the class name of the scene's
// first child is compared with the table.
TEST_F(SceneSwitchingTest, EverySceneIdBuildsItsOwnScreenAndNoneIsAStandIn) {
  // Index = scene id; 4 makes no scene.
  const char* const screens[] = {
      "ExploreScene",
      "LoginScene",
      "MainMenuScene",
      "WorldMapScene",
      nullptr,
      "InhibitorScene",
      "EquipMainScene",
      "LotteryScene",
      "RobMainScene",
      "BattleScene",
      "HeroOverviewScene",
      "HandbookScene",
      "HeroHandbookDetailLayer",
      "EquipHandbookDetailLayer",
      "HeroLevelUpScene",
      "HeroAdvanceScene",
      "HeroFormationLayer",
      "HeroSkinScene",
      "LogoLayer",
      "NoticeScene",
      "SystemNoticeLayer",
      "BagScene",
      "StoreScene",
      "PayScene",
      "OpenShowLayer",
      "LadderScene",
      "DailyQuestScene",
      "VipScene",
      "ChallengeAreaScene",
      "ConsumptionRefundScene",
      "SettingScene",
      "DungeonMapScene",
      "DungeonBossScene",
      "FriendScene",
      "ChatScene",
      "ActivityScene",
      "FriendCheckScene",
      "AchievementScene",
      "DungeonActivity",
      "FirstPayX3Scene",
      "MonthlyCardScene",
      "TwistedFateScene",
      "RankCompetitionActivity",
      "LevelCompetitionActivity",
      "TaskActivity",
      "RedBagActivity",
      "BushActivity",
      "CombatRankScene",
      "MilepostScene",
      "FBInviteFriendsScene",
      "GeocentricAdventureScene",
      "GAReadyForBattleLayer",
      "GAInviteFriendsLayer",
      "LuckyRollerScene",
  };
  // The loop below indexes the table up to 53, and a name left out would shift all the later ones.
  static_assert(std::size(screens) == 54, "one entry per scene id");
  for (int id = 0; id < 54; ++id) {
    engine::Scene* scene = gm->createSceneWithID(id);
    if (!screens[id]) {
      EXPECT_EQ(scene, nullptr) << id;
      continue;
    }
    ASSERT_NE(scene, nullptr) << id;
    ASSERT_FALSE(scene->children().empty()) << "scene " << id << " is empty";
    EXPECT_EQ(scene->children().front()->className(), screens[id]) << "scene " << id;
    scene->cleanup();
  }
}

// No transition gives null, which means the scene is used unwrapped. Numbers 0 and 3 both fade, 1
// and 2 turn the page forwards and backwards, and the other numbers tried, negative or too large,
// give the loading scene.
TEST_F(SceneSwitchingTest, TransitionTable) {
  engine::Scene* scene = engine::Scene::create();
  EXPECT_EQ(gm->createTransitionScene(kTransitionNone, scene), nullptr);
  for (int t : {0, 3}) {
    auto* fade = dynamic_cast<TransitionFadeEx*>(gm->createTransitionScene(t, scene));
    ASSERT_NE(fade, nullptr) << t;
    EXPECT_FLOAT_EQ(fade->duration(), 0.66f);
  }
  auto* forwards = dynamic_cast<engine::PageTurnTransition*>(gm->createTransitionScene(1, scene));
  auto* backwards = dynamic_cast<engine::PageTurnTransition*>(gm->createTransitionScene(2, scene));
  ASSERT_TRUE(forwards && backwards);
  EXPECT_FALSE(forwards->backwards());
  EXPECT_TRUE(backwards->backwards());
  EXPECT_FLOAT_EQ(forwards->duration(), 0.66f);
  for (int t : {4, 100, -2}) EXPECT_NE(dynamic_cast<LoadingScene*>(gm->createTransitionScene(t, scene)), nullptr) << t;
  // The transitions made here never run to their end, and touch delivery is shared by all tests,
  // so it is switched on again by hand.
  engine::TouchRouter::shared().setDelivery(true);
}

TEST_F(SceneSwitchingTest, ReplaceTagsWrapsAndRemembersTheId) {
  engine::Scene* scene = gm->replaceSceneWithID(kScenePay, kTransitionFade);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->tag(), kScenePay);
  // The fade stands on top and carries the tag of the screen it leads to, while the pointer
  // returned is the screen itself. Two seconds are ample for a fade of 0.66.
  EXPECT_NE(dynamic_cast<TransitionFadeEx*>(Stage::shared().top()), nullptr);
  EXPECT_EQ(topTag(), kScenePay);
  EXPECT_EQ(gm->getCurrentSceneId(), kScenePay);
  EXPECT_TRUE(f.stepUntil([&] { return Stage::shared().running() == scene; }, 2));
  EXPECT_EQ(Stage::shared().depth(), 1u);
}

// The lock has to be checked before anything else happens: a refused switch leaves the stage, the
// id, the music and the purge count as they were.
TEST_F(SceneSwitchingTest, LockedScreenChangesNothingAndShowsItsTip) {
  const std::string music = gm->getCurrentBGMFile();
  int purges = Stage::shared().purgeCount();
  engine::Scene* hub = Stage::shared().running();
  EXPECT_EQ(gm->replaceSceneWithID(kSceneBag, kTransitionFade), nullptr);
  EXPECT_EQ(gm->pushSceneWithID(kSceneBag, kTransitionFade), nullptr);
  EXPECT_EQ(Stage::shared().top(), hub);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneMainMenu);
  EXPECT_EQ(gm->getCurrentBGMFile(), music);
  EXPECT_EQ(Stage::shared().purgeCount(), purges);
  std::vector<HintDialog*> tips = onScreen<HintDialog>();
  // One tip for each of the two refused calls.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_FLOAT_EQ(tips[0]->delay(), 1.5f);
  f.stepFor(0.2f);
  // Level 10 opens the bag, so the push that was refused before now succeeds.
  merge(R"({"role": {"level": 10}})");
  EXPECT_NE(gm->pushSceneWithID(kSceneBag, kTransitionNone), nullptr);
}

TEST_F(SceneSwitchingTest, IdsWithoutAScreenChangeNothing) {
  // The hub settles for two frames before the audio calls are counted, so that a call of its own
  // start is not taken for one of the refused switches.
  f.stepFrames(2);
  std::size_t calls = Audio::shared().calls().size();
  engine::Scene* hub = Stage::shared().running();
  // Id 4 is within the range but makes no scene; the other three are outside it. All three ways to
  // switch have to refuse them.
  for (int id : {4, -1, 54, 200}) {
    EXPECT_EQ(gm->replaceSceneWithID(id, kTransitionFade), nullptr) << id;
    EXPECT_EQ(gm->pushSceneWithID(id, kTransitionNone), nullptr) << id;
    EXPECT_EQ(gm->replaceRootSceneWithID(id, kTransitionNone), nullptr) << id;
  }
  EXPECT_EQ(Stage::shared().top(), hub);
  EXPECT_EQ(hub->tag(), kSceneMainMenu);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneMainMenu);
  EXPECT_EQ(Audio::shared().calls().size(), calls);
  engine::TouchRouter::shared().setDelivery(true);
}

TEST_F(SceneSwitchingTest, PushingTheScreenOnTopIsIgnored) {
  ASSERT_NE(gm->pushSceneWithID(kScenePay, kTransitionNone), nullptr);
  // The second push returns null, and the stack stays at the hub and one pay screen.
  EXPECT_EQ(gm->pushSceneWithID(kScenePay, kTransitionNone), nullptr);
  EXPECT_EQ(Stage::shared().depth(), 2u);
}

// The count goes up by one for the replace and by one for the pop, hence purges + 2 at the end.
// Neither push nor replacing the root adds to it.
TEST_F(SceneSwitchingTest, OnlyReplaceAndPopPurge) {
  int purges = Stage::shared().purgeCount();
  gm->pushSceneWithID(kScenePay, kTransitionNone);
  EXPECT_EQ(Stage::shared().purgeCount(), purges);
  gm->replaceRootSceneWithID(kSceneVip, kTransitionNone);
  EXPECT_EQ(Stage::shared().purgeCount(), purges);
  gm->replaceSceneWithID(kSceneActivity, kTransitionNone);
  EXPECT_EQ(Stage::shared().purgeCount(), purges + 1);
  gm->pushSceneWithID(kScenePay, kTransitionNone);
  gm->popScene(kTransitionNone);
  EXPECT_EQ(Stage::shared().purgeCount(), purges + 2);
}

// The hub was covered, not destroyed: the fade leads to the very same scene object, not to a new
// hub. Once the fade is over, the hub is alone on the stack again.
TEST_F(SceneSwitchingTest, PopUncoversTheSceneBeneathInTheTransition) {
  f.stepFrames(2);
  engine::Scene* hub = Stage::shared().running();
  gm->pushSceneWithID(kScenePay, kTransitionNone);
  f.step();
  gm->popScene(kTransitionFadeBack);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneMainMenu);
  auto* fade = dynamic_cast<TransitionFadeEx*>(Stage::shared().top());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->in(), hub);
  EXPECT_EQ(fade->tag(), kSceneMainMenu);
  EXPECT_TRUE(f.stepUntil([&] { return Stage::shared().running() == hub; }, 2));
  EXPECT_EQ(Stage::shared().depth(), 1u);
}

// The pay screen has replaced the hub, so nothing lies beneath it. The pop then makes a new hub
// instead of leaving the stage empty, and puts it on top without a transition.
TEST_F(SceneSwitchingTest, PopOnTheBottomSceneReplacesItByTheHub) {
  gm->replaceSceneWithID(kScenePay, kTransitionNone);
  f.step();
  gm->popScene(kTransitionNone);
  EXPECT_EQ(Stage::shared().depth(), 1u);
  EXPECT_EQ(topTag(), kSceneMainMenu);
  EXPECT_EQ(dynamic_cast<engine::SceneTransition*>(Stage::shared().top()), nullptr);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneMainMenu);
}

TEST_F(SceneSwitchingTest, ReturnToLoginLeavesOnlyTheLoginScene) {
  for (int id : {kScenePay, kSceneVip, kSceneActivity}) gm->pushSceneWithID(id, kTransitionNone);
  f.step();
  // The hub and three pushed screens.
  ASSERT_EQ(Stage::shared().depth(), 4u);
  int purges = Stage::shared().purgeCount();
  gm->returnToLogin();
  EXPECT_EQ(Stage::shared().depth(), 1u);
  EXPECT_EQ(topTag(), kSceneLogin);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneLogin);
  // Clearing the whole stack costs one purge, not one for each scene dropped.
  EXPECT_EQ(Stage::shared().purgeCount(), purges + 1);
  EXPECT_TRUE(
      f.stepUntil([] { return Stage::shared().running() && Stage::shared().running()->tag() == kSceneLogin; }, 2));
}

// A launch is noted as name@tag/z, so "tut-world@3/10" is the world map's tutorial on the scene
// tagged 3 at z 10. The battle screen's trigger "pve" is given no tutorial here, so neither
// pushing that screen nor popping back to it adds an entry.
TEST_F(SceneSwitchingTest, TutorialTriggersOfTheScreensShown) {
  std::vector<std::string> launched;
  RuntimeLinks::shared().tutorialFor = [](const std::string& trigger) {
    return trigger == "pve" ? std::string() : "tut-" + trigger;
  };
  RuntimeLinks::shared().launchTutorial = [&](const std::string& name, engine::Node* node, int z, SequentialUIPlayer*) {
    launched.push_back(name + "@" + std::to_string(node ? node->tag() : -1) + "/" + std::to_string(z));
  };
  // The bag is locked below level 10, and its push would otherwise be refused.
  merge(R"({"role": {"level": 10}})");
  gm->replaceSceneWithID(kSceneWorldMap, kTransitionNone);
  gm->pushSceneWithID(kSceneBag, kTransitionNone);
  gm->pushSceneWithID(kSceneBattle, kTransitionNone);
  gm->pushSceneWithID(kSceneExplore, kTransitionNone);  // names none of its own; the map launches "pve-pos"
  gm->popScene(kTransitionNone);
  gm->replaceSceneWithID(kSceneChallengeArea, kTransitionNone);
  EXPECT_EQ(launched,
            (std::vector<std::string>{"tut-world@3/10", "tut-bag@21/10", "tut-pve-pos@0/10", "tut-challenge@28/10"}));
  EXPECT_EQ(SceneRules::tutorialTrigger(kSceneHeroAdvance), "hero-evo");
  EXPECT_EQ(SceneRules::tutorialTrigger(kSceneRegion), "region");
  EXPECT_EQ(SceneRules::tutorialTrigger(kScenePay), "");
}

// Screens 0, 3 and 4 share one lock, and an empty name means that the screen has none. An unknown
// name, null or a screen without a lock counts as open.
TEST_F(SceneSwitchingTest, LockNamesOfTheScreens) {
  struct Case {
    int id;
    const char* name;
  } cases[] = {{0, "explore"},
               {3, "explore"},
               {4, "explore"},
               {5, "inhibitor"},
               {6, "equipmenu"},
               {7, "lottery"},
               {8, "rob"},
               {11, "handbook"},
               {14, "herolevelup"},
               {15, "heroadvance"},
               {16, "heroformation"},
               {17, "heroskin"},
               {19, "notice"},
               {21, "bag"},
               {22, "store"},
               {25, "arena"},
               {26, "task"},
               {33, "friend"},
               {37, "achievement"},
               {2, ""},
               {9, ""},
               {23, ""},
               {1, ""},
               {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(SceneRules::lockName(c.id), c.name) << c.id;
  EXPECT_FALSE(gm->checkFunctionIsLock(kSceneBattle, true));
  EXPECT_FALSE(gm->checkFunctionIsLock("no-such-lock", true));
  EXPECT_FALSE(gm->checkFunctionIsLock(nullptr, true));
  EXPECT_TRUE(gm->checkFunctionIsLock(kSceneBag, false));
  EXPECT_TRUE(gm->checkFunctionIsLock("bag", false));
  // The calls that found the bag locked passed false, and those that passed true found nothing
  // locked, so no tip may be on the screen.
  EXPECT_TRUE(onScreen<HintDialog>().empty());
}

// Entered from the explore screen, the battle takes its music from the battle tracks; entered from
// the hub, from the PvP tracks. Popping the battle brings back the music of the map beneath.
TEST_F(SceneSwitchingTest, BattleMusicDependsOnTheScreenLeft) {
  gm->selectMap(101);
  gm->replaceSceneWithID(kSceneExplore, kTransitionNone);
  EXPECT_EQ(Audio::shared().currentMusic(), "map1.mp3");
  // the battle screen draws its layout first, then the music is drawn
  engine::Random::shared().script({0, 1});
  gm->pushSceneWithID(kSceneBattle, kTransitionNone);
  EXPECT_EQ(Audio::shared().currentMusic(), "battle1b.mp3");
  gm->popScene(kTransitionNone);
  EXPECT_EQ(Audio::shared().currentMusic(), "map1.mp3");

  gm->replaceSceneWithID(kSceneMainMenu, kTransitionNone);
  EXPECT_EQ(Audio::shared().currentMusic(), "hub.mp3");
  // Again the 0 goes to the layout and the second number, 4, chooses the track.
  engine::Random::shared().script({0, 4});
  gm->pushSceneWithID(kSceneBattle, kTransitionNone);
  EXPECT_EQ(Audio::shared().currentMusic(), "pvp1.mp3");
}

TEST_F(SceneSwitchingTest, TheSameTrackIsNotRestarted) {
  gm->replaceSceneWithID(kSceneWorldMap, kTransitionNone);
  // Counted after the world map has started its track, so that only later starts show up in the
  // difference.
  int starts = musicStarts();
  ASSERT_EQ(Audio::shared().currentMusic(), "shared.mp3");
  // The world map, the boss screens and the region share their one track.
  gm->replaceSceneWithID(kSceneDungeonBoss, kTransitionNone);
  gm->pushSceneWithID(kSceneDungeonMap, kTransitionNone);
  gm->popScene(kTransitionNone);
  EXPECT_EQ(musicStarts(), starts);
  EXPECT_EQ(gm->getCurrentBGMFile(), "shared.mp3");
  gm->replaceSceneWithID(kScenePay, kTransitionNone);
  EXPECT_EQ(musicStarts(), starts + 1);
  EXPECT_EQ(Audio::shared().currentMusic(), "hub.mp3");
}

// Switching the music off sets the volume to 0 but lets the track play on. The hub entered
// meanwhile chooses no track, and switching the music on again only restores the volume, so
// login.mp3 is still the current one.
TEST_F(SceneSwitchingTest, MusicOffKeepsTheTrackSilentAndChoosesNothing) {
  gm->replaceSceneWithID(kSceneLogin, kTransitionNone);
  ASSERT_EQ(Audio::shared().currentMusic(), "login.mp3");
  int starts = musicStarts();
  gm->enableBGM(false);
  EXPECT_FALSE(gm->isBGMEnable());
  EXPECT_EQ(Audio::shared().musicVolume(), 0);
  EXPECT_TRUE(Audio::shared().isMusicPlaying());
  gm->replaceSceneWithID(kSceneMainMenu, kTransitionNone);
  EXPECT_EQ(Audio::shared().currentMusic(), "login.mp3");
  gm->enableBGM(true);
  EXPECT_EQ(Audio::shared().musicVolume(), 1);
  EXPECT_EQ(musicStarts(), starts);
  EXPECT_EQ(gm->getCurrentBGMFile(), "login.mp3");
}
