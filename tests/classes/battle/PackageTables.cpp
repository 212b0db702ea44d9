/*
 * Prepares the data and file paths that a battle needs outside the full game: one function fills
 * the tables from the package, the other points the file service at the resources and registers
 * the startup loaders.
 */
#include "tests/classes/battle/PackageTables.h"

#include "app/GameLoaders.h"
#include "data/BuffPrototype.h"
#include "data/DialogPrototype.h"
#include "data/HeroPrototype.h"
#include "data/NpcPrototype.h"
#include "data/SkillPrototype.h"

namespace battle_testing {

bool loadPackageTables(const std::string& sourceDir) {
  // Loading stops at the first table that fails, and the tables filled before it keep their rows.
  return fillPackageTable<HeroPrototype>(sourceDir, "card.json") &&
         fillPackageTable<NpcPrototype>(sourceDir, "npc.json") &&
         fillPackageTable<BuffPrototype>(sourceDir, "buff.json") &&
         fillPackageTable<SkillPrototype>(sourceDir, "skill.json") &&
         fillPackageTable<DialogPrototype>(sourceDir, "dialog.json");
}

void useResources(const std::string& sourceDir, const std::string& firstSearched) {
  engine::Files::shared().setResourceRoot(sourceDir + "/Resources/");
  // Order matters: a file in the given folder hides one of the same name in the later folders.
  engine::Files::shared().setSearchPaths({firstSearched, "", "CCBPublish/CCB/"});
  game_loaders::registerStartupLoaders();
}

}  // namespace battle_testing
