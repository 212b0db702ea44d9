/*
 * Checks that the saved player states agree with the game tables and with themselves. Each state
 * is parsed from its JSON file and passed to expectPlayer, which checks the role, then the cards,
 * then the belongings that refer to those cards, and last the map progress and notices. Rows come
 * from the shared tables, so these must be loaded first. Two further tests pin down what the new
 * and the demo player contain.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/StringUtil.h"
#include "data/ReadJsonValue.h"
#include "data/WorldParPrototype.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// Role fields that must be present as integers. Their kind is checked on the raw JSON because
// intOf would hide a missing one behind its default.
const char* const kRoleInts[] = {
    "roleId",         "level",           "vipLevel",       "control",   "extControl",      "exp",
    "maxExp",         "energy",          "energyIncCount", "pkPoint",   "pkPointIncCount", "coin",
    "totalCoin",      "totalCostCoin",   "gold",           "arenaRank", "arenaCount",      "arenaRewardRank",
    "arenaFightTime", "arenaRewardTime", "smallBoxNum",    "bigBoxNum", "mapId",           "orderId",
    "taskScore",      "loginDay",        "bossWarSceneId", "pveWin",    "pveFail",         "underbrushWin",
    "underbrushFail", "monthVipTime",    "fightValue",     "lastLogin", "limitTime"};
// Members that must be arrays in every state, even when there is nothing in them; the new player
// has them all empty.
const char* const kLists[] = {"card",  "item",        "equip",       "recipeDebris", "pve",       "skin",
                              "limit", "roleNotices", "gameNotices", "handbooks",    "equipbooks"};

// An absent value reads as -1, which fails a row lookup or a lower bound but would pass an upper
// bound such as the one on energy.
int intOf(const Json::Value& object, const char* name) { return readJsonValue(name, object, -1); }

Json::Value player(const std::string& name) { return parseJsonCpp(readDataSetText(playerPath(name))); }

// A failed ASSERT leaves only this helper, and expectPlayer still goes on to the next one. Later
// helpers therefore can't rely on the level and VIP rows having been found here.
void expectRole(const Json::Value& role) {
  for (const char* key : kRoleInts) EXPECT_TRUE(role[key].isInt()) << key;
  EXPECT_TRUE(role["roleName"].isString());
  EXPECT_EQ(role["operatingReward"].size(), 8u);
  EXPECT_EQ(role["dailyReward"].size(), 5u);
  const RoleExpPrototype* level = TableOf<RoleExpPrototype>::get(intOf(role, "level"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(intOf(role, "maxExp"), level->exp);
  // Strictly below: with a need of 100, the role may hold at most 99.
  EXPECT_LT(intOf(role, "exp"), level->exp);
  EXPECT_EQ(intOf(role, "control"), level->control);
  const VipPrototype* vip = TableOf<VipPrototype>::get(intOf(role, "vipLevel"));
  ASSERT_NE(vip, nullptr);
  // The coins ever received must cover the recharge that the VIP level asks for.
  EXPECT_GE(intOf(role, "totalCoin"), vip->recharge);
  EXPECT_LE(intOf(role, "energy"), WorldParPrototype::shared().maxEnergy);
}

// Cards by unique id; checks each against its row and the placement rules the formation screen keeps.
std::map<int, Json::Value> expectCards(const Json::Value& state) {
  const Json::Value& role = state["role"];
  std::map<int, Json::Value> cards;
  std::set<int> placedTypes;
  // Totals over the main sites only; they are compared with the role's limits after the loop.
  int mainSites = 0;
  int control = 0;
  for (const Json::Value& card : state["card"]) {
    int uid = intOf(card, "id");
    EXPECT_TRUE(cards.emplace(uid, card).second) << "card " << uid << " twice";
    int proto = intOf(card, "cardId");
    int rarity = intOf(card, "rarity");
    int site = intOf(card, "fightPos");
    int level = intOf(card, "level");
    const HeroPrototype* hero = TableOf<HeroPrototype>::get(proto);
    const NpcPrototype* npc = TableOf<NpcPrototype>::get(proto);
    // This function returns a value, so ASSERT can't be used in it. The failure is recorded by
    // hand and the card skipped, because the checks below need one of the two rows.
    if (!hero && !npc) {
      ADD_FAILURE() << "card " << uid << " has no row " << proto;
      continue;
    }
    EXPECT_EQ(rarity, hero ? hero->rarity : npc->rarity) << "card " << uid;
    EXPECT_GE(level, 1) << uid;
    EXPECT_LE(level, WorldParPrototype::shared().getCardMaxLv(static_cast<ERarity::Enum>(rarity))) << uid;
    EXPECT_LT(intOf(card, "exp"), HeroExpPrototype::getLevelUpExp(static_cast<ERarity::Enum>(rarity), level)) << uid;
    EXPECT_TRUE(card["fate"].isString()) << uid;
    // The fate text lists the active fates by index.
    const FateSystemPrototype* fates = TableOf<FateSystemPrototype>::get(proto);
    // A text of "1,3" asks for the fates with index 1 and 3. Empty parts are skipped, so a card
    // without active fates passes even if it has no fate row.
    for (const std::string& index : split(readJsonValue("fate", card, std::string()), ",")) {
      FateItem fate;
      if (index.empty()) continue;
      EXPECT_TRUE(fates && fates->fateItemByIndex(decimalValue(index), fate)) << uid;
    }
    // NPC cards are kept as a count and never stand on a site, so the placement rules below don't
    // concern them.
    if (npc) {
      EXPECT_GT(intOf(card, "num"), 0) << "NPC card " << uid;
      EXPECT_EQ(site, 0) << uid;
      continue;
    }
    // Sites 1 to 6 are the main formation, 21 to 27 the auxiliary one, and 0 means not placed.
    bool main = site >= 1 && site <= 6;
    bool aux = site >= 21 && site <= 27;
    EXPECT_TRUE(main || aux || site == 0) << "card " << uid << " site " << site;
    if (!main && !aux) continue;
    // Dropping the last two digits gives the hero type: 500101 and 500102 are both type 5001, so
    // only one of them may stand in either formation.
    EXPECT_TRUE(placedTypes.insert(proto / 100).second) << "hero type " << proto / 100 << " placed twice";
    // An auxiliary site needs a high enough role level but uses up neither a main place nor
    // control, hence the continue before the totals.
    if (aux) {
      const HeroAuxiliaryFormationPrototype* slot = TableOf<HeroAuxiliaryFormationPrototype>::get(site);
      EXPECT_TRUE(slot && slot->openlv <= intOf(role, "level")) << "site " << site << " is closed";
      continue;
    }
    ++mainSites;
    control += hero->control;
  }
  const RoleExpPrototype* level = TableOf<RoleExpPrototype>::get(intOf(role, "level"));
  const VipPrototype* vip = TableOf<VipPrototype>::get(intOf(role, "vipLevel"));
  // The rows may be null here, since expectRole reports a missing one without stopping this
  // function.
  if (level) {
    EXPECT_LE(mainSites, level->cardnumber);
  }
  if (vip) {
    // With control 20, extControl 5 and a VIP bonus of 3, the heroes on main sites may need up to
    // 28 together.
    EXPECT_LE(control, intOf(role, "control") + intOf(role, "extControl") + vip->control);
  }
  return cards;
}

// Takes the cards by unique id, as expectCards returns them, to find the wearer of each piece of
// equipment.
void expectBelongings(const Json::Value& state, const std::map<int, Json::Value>& cards) {
  for (const Json::Value& item : state["item"]) {
    EXPECT_TRUE(hasRow<ItemPrototype>(intOf(item, "itemId"))) << "item " << intOf(item, "id");
    EXPECT_GT(intOf(item, "itemNum"), 0);
  }
  for (const Json::Value& piece : state["recipeDebris"]) {
    EXPECT_TRUE(hasRow<PiecePrototype>(intOf(piece, "itemId"))) << "recipe piece " << intOf(piece, "id");
  }
  // Collected before the equipment is walked, because every owned piece must also appear in this
  // book.
  std::set<int> book;
  for (const Json::Value& id : state["equipbooks"]) {
    EXPECT_TRUE(hasRow<EquipPrototype>(id.asInt()));
    book.insert(id.asInt());
  }
  // Pairs of wearer and position: two cards may both use position 1, but one card may not use it
  // twice.
  std::set<std::pair<int, int>> slots;
  for (const Json::Value& equip : state["equip"]) {
    int uid = intOf(equip, "id");
    const EquipPrototype* row = TableOf<EquipPrototype>::get(intOf(equip, "equipId"));
    ASSERT_NE(row, nullptr) << "equipment " << uid;
    EXPECT_EQ(intOf(equip, "passiveID"), row->passiveID) << uid;
    EXPECT_EQ(book.count(row->getId()), 1u) << "equipment " << uid << " missing from the handbook";
    for (const std::string& name : equip["equipPro"].getMemberNames()) {
      // A piece may only carry attributes that its table row has with a value other than zero.
      EXPECT_NE(row->attributes.getAttr(name), 0) << "equipment " << uid << " " << name;
    }
    int wearer = intOf(equip, "cardId");
    // Zero means nobody wears the piece, so the wearer and slot checks don't apply.
    if (wearer == 0) continue;
    auto card = cards.find(wearer);
    ASSERT_NE(card, cards.end()) << "equipment " << uid << " worn by no owned card";
    EXPECT_TRUE(HeroPrototype::isHeroID(intOf(card->second, "cardId"))) << uid;
    int pos = intOf(equip, "equipPos");
    EXPECT_TRUE(pos >= 1 && pos <= 6) << uid;
    EXPECT_TRUE(slots.insert({wearer, pos}).second) << "two pieces on one slot of card " << wearer;
  }
  // Hero types with a skin in use, which is one whose status is 1. At most one skin per type may
  // be.
  std::set<int> worn;
  for (const Json::Value& skin : state["skin"]) {
    const HeroSkinPrototype* row = TableOf<HeroSkinPrototype>::get(intOf(skin, "skinId"));
    ASSERT_NE(row, nullptr) << "skin " << intOf(skin, "id");
    EXPECT_EQ(intOf(skin, "cardId"), row->cardID);
    if (intOf(skin, "status") == 1) {
      EXPECT_TRUE(worn.insert(row->cardID).second) << "two skins worn by " << row->cardID;
    }
  }
  // A hero's name, title and icon come from the skin its type wears.
  for (const auto& [uid, card] : cards) {
    // Skins belong to the hero type and not to the single card, so hero 500102 looks for a worn
    // skin of 5001.
    const int proto = intOf(card, "cardId");
    if (HeroPrototype::isHeroID(proto)) EXPECT_EQ(worn.count(proto / 100), 1u) << "hero " << uid << " wears no skin";
  }
  for (const Json::Value& page : state["handbooks"]) {
    EXPECT_TRUE(isHeroType(intOf(page, "config")));
    EXPECT_TRUE(hasRow<CardCategoryPrototype>(intOf(page, "config")));
  }
}

void expectProgressAndNotices(const Json::Value& state) {
  // Passed maps are gathered in a pass of their own, so the order of the entries in the file
  // doesn't matter.
  std::set<int> passed;
  for (const Json::Value& progress : state["pve"]) {
    if (intOf(progress, "status") == 1) passed.insert(intOf(progress, "pveId"));
  }
  for (const Json::Value& progress : state["pve"]) {
    int map = intOf(progress, "pveId");
    const MapPrototype* row = TableOf<MapPrototype>::get(map);
    ASSERT_NE(row, nullptr) << "progress on map " << map;
    // A map without a predecessor is open from the start; any other needs the one before it
    // passed.
    EXPECT_TRUE(row->pre_level == 0 || passed.count(row->pre_level)) << "map " << map << " before its previous map";
    EXPECT_LE(intOf(progress, "starPoint"), 3) << map;
  }
  std::set<int> ids;
  for (const Json::Value& notice : state["roleNotices"]) {
    EXPECT_TRUE(ids.insert(intOf(notice, "id")).second);
    int type = intOf(notice, "type");
    // Only these two types are checked for amounts and attached goods.
    if (type != 100 && type != 101) continue;
    for (const char* amount : {"parm3", "parm4"}) EXPECT_TRUE(notice[amount].isString()) << amount;
    // The text holds entries split by "|", each a pair split by a comma: "100001,5|400101,1" gives
    // two pairs, and the first number of each must be a known item id. An empty text attaches
    // nothing.
    for (const std::string& entry : split(readJsonValue("parm5", notice, std::string()), "|")) {
      if (entry.empty()) continue;
      std::vector<std::string> pair = split(entry, ",");
      ASSERT_EQ(pair.size(), 2u) << entry;
      EXPECT_TRUE(isGenericItem(decimalValue(pair[0]))) << "mail " << intOf(notice, "id");
    }
  }
}

void expectPlayer(const Json::Value& state) {
  ASSERT_TRUE(state.isObject());
  for (const char* list : kLists) EXPECT_TRUE(state[list].isArray()) << list;
  expectRole(state["role"]);
  // expectCards runs first as the argument, so the cards are checked before the equipment is
  // matched to them.
  expectBelongings(state, expectCards(state));
  expectProgressAndNotices(state);
}

}  // namespace

using DataSetPlayers = LoadedDataSet;

TEST_F(DataSetPlayers, EveryPlayerNamesOnlyRealRowsAndKeepsTheFormationRules) {
  for (const char* name : {"new", "demo", "veteran", "astrid", "borin", "ally", "rival", "stranger"}) {
    // The helpers' messages don't say whose state they check; the trace adds the player's name to
    // every failure.
    SCOPED_TRACE(name);
    expectPlayer(player(name));
  }
}

TEST_F(DataSetPlayers, TheNewPlayerStartsEmptyAtLevelOne) {
  Json::Value state = player("new");
  EXPECT_EQ(intOf(state["role"], "level"), 1);
  EXPECT_EQ(intOf(state["role"], "roleId"), 0);
  for (const char* list : kLists) EXPECT_EQ(state[list].size(), 0u) << list;
}

TEST_F(DataSetPlayers, TheDemoPlayerIsLevelFiveWithTwoMapsPassedAFormationItemsAndAMail) {
  Json::Value state = player("demo");
  EXPECT_EQ(intOf(state["role"], "level"), 5);
  std::set<int> passed;
  for (const Json::Value& progress : state["pve"]) {
    if (intOf(progress, "status") == 1) passed.insert(intOf(progress, "pveId"));
  }
  EXPECT_EQ(passed, (std::set<int>{100, 101}));
  int placed = 0;
  // Each comparison counts as 1 or 0, so the sum is the number of cards on main sites.
  for (const Json::Value& card : state["card"]) placed += intOf(card, "fightPos") >= 1 && intOf(card, "fightPos") <= 6;
  EXPECT_GE(placed, 1);
  EXPECT_FALSE(state["item"].empty());
  int mails = 0;
  // Any type from 100 to 199 gives 1 here and counts as a mail.
  for (const Json::Value& notice : state["roleNotices"]) mails += intOf(notice, "type") / 100 == 1;
  EXPECT_GE(mails, 1);
}
