/*
 * Keeps one tower run as static state, so any tower screen can read it without holding an object.
 * loadTowerState stores the reply in _value, copies the hero lists out of it, works out the
 * current check point, and then derives the enemy teams and the counters. The teams depend on the
 * check point, so that order matters. The lookups return references into _value, which hold only
 * until the next load or clear.
 */
#include "modes/GeocentricAdventureScene.h"

#include "data/DBTableBase.h"
#include "data/FormationPrototype.h"
#include "data/GAFormationPrototype.h"
#include "data/NpcPrototype.h"
#include "data/ReadJsonValue.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

namespace {

constexpr int kResetLimit = 6;
constexpr int kRevivalLimit = 8;
constexpr int kTeams = 3;

// The empty array is static because a reference to it is returned; a loop over a missing member
// then runs zero times. isObject is tested first because jsoncpp does not accept a string key on
// an array, number or string.
const Json::Value& arrayMember(const Json::Value& object, const char* key) {
  static const Json::Value empty(Json::arrayValue);
  return object.isObject() && object[key].isArray() ? object[key] : empty;
}

// The keys are parameters because the two lists spell them differently, such as "level" for the
// user's heroes and "roleLevel" for friends; "index" is common to both.
GABattleHero heroOf(const Json::Value& entry, const char* levelKey, const char* skinKey, const char* rarityKey) {
  GABattleHero hero;
  hero.level = readJsonValue(levelKey, entry, 0);
  hero.skinId = readJsonValue(skinKey, entry, 0);
  hero.rarity = readJsonValue(rarityKey, entry, 0);
  hero.index = readJsonValue("index", entry, 0);
  return hero;
}

}  // namespace

int GeocentricAdventureScene::_currentCheckPoint = GeocentricAdventureScene::kFirstCheckPoint;
Json::Value GeocentricAdventureScene::_value;
std::vector<GABattleUserHero> GeocentricAdventureScene::s_gaBattleUserHeroes;
std::vector<GABattleFriendHero> GeocentricAdventureScene::s_gaBattleFriendHeroes;
std::array<GeocentricAdventureScene::NpcTeam, 3> GeocentricAdventureScene::s_gaBattleNpcHeroes;
int GeocentricAdventureScene::s_resetCount = 0;
int GeocentricAdventureScene::s_revivalFreeCount = 0;

engine::Scene* GeocentricAdventureScene::scene() { return makePlaceholderScene(kSceneGeocentricAdventure); }

void GeocentricAdventureScene::loadTowerState(const Json::Value& data) {
  _value = data.isObject() ? data : Json::Value(Json::objectValue);
  s_gaBattleUserHeroes.clear();
  for (const Json::Value& entry : arrayMember(_value, "formation")) {
    GABattleUserHero hero;
    static_cast<GABattleHero&>(hero) = heroOf(entry, "level", "skinId", "rarity");
    s_gaBattleUserHeroes.push_back(hero);
  }
  s_gaBattleFriendHeroes.clear();
  for (const Json::Value& entry : arrayMember(_value, "friends")) {
    GABattleFriendHero hero;
    // Assigns only the base part of the hero; the members that the friend type adds are filled in
    // below.
    static_cast<GABattleHero&>(hero) = heroOf(entry, "roleLevel", "skin_id", "cardRarity");
    hero.roleName = readJsonValue("roleName", entry, std::string());
    // Both vectors grow together, so position n in each describes the same equip, with 0 for a
    // missing value.
    for (const Json::Value& equip : arrayMember(entry, "equips")) {
      hero.equipIds.push_back(readJsonValue("equipId", equip, 0));
      hero.equipLevels.push_back(readJsonValue("equipLevel", equip, 0));
    }
    hero.friendStatus = readJsonValue("friendStatus", entry, 0);
    hero.useStatus = readJsonValue("useStatus", entry, 0);
    s_gaBattleFriendHeroes.push_back(hero);
  }
  // The first floor not yet passed; a run whose last floor is passed waits at its prize box.
  const Json::Value& floors = arrayMember(_value, "towerMsg");
  _currentCheckPoint = kFirstCheckPoint;
  // Entry 0 is check point 2, hence the + 2: statuses 1, 1, 0 stop at k = 2 and give check point
  // 4. An empty list leaves check point 1.
  for (Json::ArrayIndex k = 0; k < floors.size(); ++k) {
    if (readJsonValue("status", floors[k], 0) == 0) {
      _currentCheckPoint = static_cast<int>(k) + 2;
      break;
    }
  }
  if (!floors.empty()) {
    // Status 1 or 2 on the last entry overrides whatever the loop found.
    const int last = readJsonValue("status", floors[floors.size() - 1], 0);
    if (last == 1 || last == 2) _currentCheckPoint = kLastCheckPoint;
  }
  // With more than 16 entries the loop can pass the end: k = 16 gives 18, which is cut to 17.
  if (_currentCheckPoint > kLastCheckPoint) _currentCheckPoint = kLastCheckPoint;
  // Reads _currentCheckPoint, so it must follow the clamp.
  rebuildNpcTeams();
  rebuildCounters();
}

void GeocentricAdventureScene::clearTowerState() {
  _value = Json::Value();
  _currentCheckPoint = kFirstCheckPoint;
  s_gaBattleUserHeroes.clear();
  s_gaBattleFriendHeroes.clear();
  s_gaBattleNpcHeroes = {};
  rebuildCounters();
}

// With duplicate indexes the first entry wins.
const Json::Value& GeocentricAdventureScene::getFriendValueByIndex(int index) {
  for (const Json::Value& entry : arrayMember(_value, "friends"))
    if (entry.isObject() && readJsonValue("index", entry, 0) == index) return entry;
  return Json::Value::nullSingleton();
}

const Json::Value& GeocentricAdventureScene::floorOf(int checkPoint) {
  const Json::Value& floors = arrayMember(_value, "towerMsg");
  if (checkPoint < 2 || checkPoint > kLastCheckPoint) return Json::Value::nullSingleton();
  // Check point 2 maps to entry 0 and 17 to entry 15; check point 1 has no floor.
  const auto k = static_cast<Json::ArrayIndex>(checkPoint - 2);
  return k < floors.size() && floors[k].isObject() ? floors[k] : Json::Value::nullSingleton();
}

void GeocentricAdventureScene::setPlayAnimation(const std::string&) {
  // The tower screen plays it once it is on; until then there is nothing to animate.
}

// Each counter is the allowance minus what the user's limits record as used: a towercount of 3
// with 1 used leaves 2. Without a VIP row the allowance is 0, so the result can fall below zero.
void GeocentricAdventureScene::rebuildCounters() {
  const VipPrototype* vip = DBTableBase<VipPrototype, int>::findByID(User::Self()->vipLevel);
  s_resetCount = (vip ? vip->towercount : 0) - User::Self()->getLimits(kResetLimit);
  s_revivalFreeCount = WorldParPrototype::shared().towerrefreetimes - User::Self()->getLimits(kRevivalLimit);
}

// Follows the ids "team1" to "team3" of the current floor to a tower formation, then to the
// formation that lists the NPCs. The teams are emptied first, so an early return or a missing row
// leaves zeros and not the previous floor's enemies.
void GeocentricAdventureScene::rebuildNpcTeams() {
  s_gaBattleNpcHeroes = {};
  const Json::Value& floor = floorOf(_currentCheckPoint);
  if (floor.isNull() || _currentCheckPoint >= kLastCheckPoint) return;
  for (int n = 1; n <= kTeams; ++n) {
    const std::string key = "team" + std::to_string(n);
    const GAFormationPrototype* team =
        DBTableBase<GAFormationPrototype, int>::findByID(readJsonValue(key.c_str(), floor, 0));
    const FormationPrototype* formation =
        team ? DBTableBase<FormationPrototype, int>::findByID(team->formation) : nullptr;
    if (!formation) continue;
    NpcTeam& out = s_gaBattleNpcHeroes[static_cast<std::size_t>(n - 1)];
    for (std::size_t site = 0; site < formation->npcs.size(); ++site) {
      const NpcPrototype* npc =
          formation->npcs[site] == 0 ? nullptr : DBTableBase<NpcPrototype, int>::findByID(formation->npcs[site]);
      // An empty or unknown NPC leaves 0 at its own site; later NPCs do not move up.
      if (!npc) continue;
      out.skinIds[site] = npc->skinId;
      out.rarities[site] = npc->rarity;
    }
  }
}
