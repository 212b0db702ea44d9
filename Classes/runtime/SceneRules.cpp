/*
 * Answers two questions about a scene id from two fixed tables: which lock guards the screen and
 * which tutorial trigger it raises. Both go through one lookup that turns a missing id into empty
 * text. The tables are independent, so a new screen may need a row in either, both or neither.
 */
#include "runtime/SceneRules.h"

#include <map>

#include "runtime/SceneIds.h"

namespace {

// Several screens may share a lock: explore, world map and region all give "explore". The main
// menu, hero overview and challenge area have no row here although they raise triggers.
const std::map<int, const char*>& lockNames() {
  static const std::map<int, const char*> names = {
      {kSceneExplore, "explore"},
      {kSceneWorldMap, "explore"},
      {kSceneRegion, "explore"},
      {kSceneInhibitor, "inhibitor"},
      {kSceneEquipMain, "equipmenu"},
      {kSceneLottery, "lottery"},
      {kSceneRobMain, "rob"},
      {kSceneHandbook, "handbook"},
      {kSceneHeroLevelUp, "herolevelup"},
      {kSceneHeroAdvance, "heroadvance"},
      {kSceneHeroFormation, "heroformation"},
      {kSceneHeroSkin, "heroskin"},
      {kSceneNotice, "notice"},
      {kSceneBag, "bag"},
      {kSceneStore, "store"},
      {kSceneLadder, "arena"},
      {kSceneDailyQuest, "task"},
      {kSceneFriend, "friend"},
      {kSceneAchievement, "achievement"},
  };
  return names;
}

// Triggers are a separate set of names, not to be swapped with lock names: the ladder is "arena"
// as a lock but "rank" here, and the daily quest is "task" there but "dailyquest" here.
const std::map<int, const char*>& tutorialTriggers() {
  static const std::map<int, const char*> triggers = {
      {kSceneExplore, "pve"},
      {kSceneMainMenu, "main"},
      {kSceneWorldMap, "world"},
      {kSceneRegion, "region"},
      {kSceneInhibitor, "inhibitor"},
      {kSceneEquipMain, "equip"},
      {kSceneLottery, "lottery"},
      {kSceneRobMain, "rob"},
      {kSceneHeroOverview, "hero-overview"},
      {kSceneHeroLevelUp, "hero-levelup"},
      {kSceneHeroAdvance, "hero-evo"},
      {kSceneHeroFormation, "hero-formation"},
      {kSceneHeroSkin, "hero-skin"},
      {kSceneBag, "bag"},
      {kSceneLadder, "rank"},
      {kSceneDailyQuest, "dailyquest"},
      {kSceneChallengeArea, "challenge"},
  };
  return triggers;
}

std::string lookUp(const std::map<int, const char*>& table, int sceneId) {
  // Uses find, since the table is const and an unknown id must not become a null character pointer
  // in the string.
  auto it = table.find(sceneId);
  return it == table.end() ? std::string() : std::string(it->second);
}

}  // namespace

std::string SceneRules::lockName(int sceneId) { return lookUp(lockNames(), sceneId); }

std::string SceneRules::tutorialTrigger(int sceneId) { return lookUp(tutorialTriggers(), sceneId); }
