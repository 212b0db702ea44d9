/*
 * Turns one kill entry of a battle script into the values for the result dialog. The entry gives
 * only a position, so the icon and the rarity are each looked up in the script's line-up.
 */
#include "battle/BattleKillResult.h"

#include "battle/BattleScript.h"
#include "data/DBTableBase.h"
#include "data/HeroPrototype.h"
#include "data/NpcPrototype.h"
#include "engine/ui/Textures.h"

namespace bs = battle_script;

namespace {

// Gives the first role on the position, or jsoncpp's shared null value, so the reference is valid
// either way and callers test isObject.
const Json::Value& roleAt(const Json::Value& script, int pos) {
  for (const Json::Value& role : bs::arrayOf(script, "fightRole"))
    if (bs::intOf(role, "pos") == pos) return role;
  return Json::Value::nullSingleton();
}

}  // namespace

BattleKillResult BattleKillResult::fromJson(const Json::Value& entry, const Json::Value& script) {
  BattleKillResult r;
  r.killFlag = bs::intOf(entry, "killFlag");
  r.bonus = bs::floatOf(entry, "expMultiple");
  int pos = bs::intOf(entry, "fightPos");
  r.icon = getIconAtPos(script, pos);
  r.rarity = getRarityAtPos(script, pos);
  return r;
}

engine::Texture* BattleKillResult::getIconAtPos(const Json::Value& script, int pos) {
  const Json::Value& role = roleAt(script, pos);
  if (!role.isObject()) return nullptr;
  const int id = bs::intOf(role, "id");
  const std::string skin = bs::textOf(role, "skinName");
  // The stem serves only the name check; killIconName gets the whole skin name. An empty or
  // non-plain stem ends in no icon.
  const std::string stem = bs::isHeroId(id) || bs::isSkinnedNpcId(id) ? bs::tail(skin, 5) : skin;
  if (stem.empty() || !bs::isPlainName(stem)) return nullptr;
  return engine::Textures::shared().add(bs::killIconName(id, skin));
}

int BattleKillResult::getRarityAtPos(const Json::Value& script, int pos) {
  const Json::Value& role = roleAt(script, pos);
  if (!role.isObject()) return 0;
  const int id = bs::intOf(role, "id");
  // The id decides which table holds the row.
  if (bs::isHeroId(id)) {
    const HeroPrototype* hero = DBTableBase<HeroPrototype, int>::findByID(id);
    return hero ? hero->rarity : 0;
  }
  const NpcPrototype* npc = DBTableBase<NpcPrototype, int>::findByID(id);
  return npc ? npc->rarity : 0;
}
