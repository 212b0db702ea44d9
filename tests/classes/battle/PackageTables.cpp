#include "tests/classes/battle/PackageTables.h"

#include <rapidjson/document.h>

#include "data/BuffPrototype.h"
#include "data/DBTableBase.h"
#include "data/DialogPrototype.h"
#include "data/HeroPrototype.h"
#include "data/NpcPrototype.h"
#include "data/SkillPrototype.h"
#include "engine/services/Files.h"
#include "runtime/GameLoaders.h"

namespace battle_testing {

namespace {

template <class Row>
bool fill(const std::string& sourceDir, const char* file) {
  std::string text;
  if (!engine::Files::shared().readText(sourceDir + "/devserver/data/package/" + file, text)) return false;
  rapidjson::Document d;
  d.Parse(text.c_str());
  auto add = [](const rapidjson::Value& element) {
    if (auto row = Row::createByJson(element)) DBTableBase<Row, int>::addData(row->getId(), *row);
  };
  if (d.IsArray()) {
    for (const auto& element : d.GetArray()) add(element);
  } else if (d.IsObject()) {
    for (const auto& member : d.GetObject()) add(member.value);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool loadPackageTables(const std::string& sourceDir) {
  return fill<HeroPrototype>(sourceDir, "card.json") && fill<NpcPrototype>(sourceDir, "npc.json") &&
         fill<BuffPrototype>(sourceDir, "buff.json") && fill<SkillPrototype>(sourceDir, "skill.json") &&
         fill<DialogPrototype>(sourceDir, "dialog.json");
}

void useResources(const std::string& sourceDir, const std::string& firstSearched) {
  engine::Files::shared().setResourceRoot(sourceDir + "/Resources/");
  engine::Files::shared().setSearchPaths({firstSearched, "", "CCBPublish/CCB/"});
  game_loaders::registerStartupLoaders();
}

}  // namespace battle_testing
