// The hero growth and bag servlets against a small world made in code: level-up, advance, skins, item use and
// the item sale.
#include "devserver/WorldBuilder.h"
#include "devserver/src/rules/CardRules.h"
#include "devserver/src/rules/ItemRules.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

using devserver::World;
using devserver::rules::CardRules;
using devserver::rules::ItemRules;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// A text that doesn't parse becomes a null value, so a typing error in one of the tables below
// shows up as missing rows, not as an error at this point.
Json::Value parse(const std::string& text) { return ZoneClient::parse(text).value_or(Json::Value()); }

// Levels 1 to 3 only: level 3 of rarity 1 has no need, so green heroes stop there.
const char* const kCardExp = R"([
  {"iD": 1, "greenEXP": 100, "blueEXP": 120, "greenofferEXP": 30, "blueofferEXP": 45},
  {"iD": 2, "greenEXP": 200, "blueEXP": 240, "greenofferEXP": 40, "blueofferEXP": 55},
  {"iD": 3, "blueEXP": 360, "greenofferEXP": 50, "blueofferEXP": 65}])";
// The role starts at level 1, so npclv is 2 in the servlet tests, the same value the formula test
// passes by hand.
const char* const kRoleExp = R"([{"iD": 1, "npclv": 2}])";
// HP at a level is ba_HP + (level - 1) · lv_HP. 500111 has 600 + 2 · 60 = 720 at level 3, and
// 500112 has 800 + 80 = 880 at level 2; the tests below expect both numbers.
const char* const kCards = R"([
  {"iD": 500111, "rarity": 1, "ba_HP": 600, "ba_AD": 60, "ba_AS": 1.0, "lv_HP": 60.0, "lv_AD": 6.0},
  {"iD": 500112, "rarity": 2, "ba_HP": 800, "ba_AD": 80, "ba_AS": 1.0, "lv_HP": 80.0, "lv_AD": 8.0},
  {"iD": 500211, "rarity": 1, "ba_HP": 500, "ba_AD": 50}])";
// The material is named by 5002, the card id 500211 without its last two digits. Cards 2 and 3 of
// the player both match it, but only card 2 has the level 2 that is asked for.
const char* const kEvo = R"([{"cardId": 500111, "evoCoinCost": 300, "evoTarget": 500112,
  "materials": [{"id": 5002, "level": 2}], "maxevolv": 3, "mincardlv": 2}])";
// The player is VIP 1 and owns the first skin, so only 800102 can be bought. Each of the others
// stands for one reason to refuse.
const char* const kSkins = R"([{"iD": 800101, "cardID": 5001, "skinName": "a"},
  {"iD": 800102, "cardID": 5001, "skinName": "b", "price": 30, "vipBuy": 1},
  {"iD": 800103, "cardID": 5001, "skinName": "c", "price": 30, "vipBuy": 3},
  {"iD": 800104, "cardID": 5001, "skinName": "d", "price": -1},
  {"iD": 800105, "cardID": 5001, "skinName": "e", "vipBuy": 0}])";
const char* const kItems = R"([{"iD": 100001, "price": 15}, {"iD": 100004, "price": 20},
  {"iD": 100010, "price": 100}, {"iD": 100003, "price": 0}])";
const char* const kItemRules = R"({"100001": {"energy": 20},
  "100004": {"gold": 50, "drop": [{"id": 100001, "num": 2}]}})";
// itemsale is a percentage of the item's price, and cardlvpar 10 is the factor 0.1 in the hero's
// food formula. universalnum1 is the number of crystals that replace one material card.
const char* const kWorldPar = R"({"maxgreencardlv": 3, "maxbluecardlv": 3, "cardlvpar": 10,
  "cardUpgradeArg": 200, "universalid": 100010, "universalnum1": 2, "itemsale": 50})";

// num is above 1 only for cards kept as a stack, and site 0 means that the card stands nowhere.
Json::Value card(int id, int proto, int rarity, int level, int num = 1, int site = 0) {
  Json::Value c(Json::objectValue);
  c["id"] = id;
  c["cardId"] = proto;
  c["rarity"] = rarity;
  c["level"] = level;
  c["exp"] = 0;
  c["totalExp"] = 0;
  c["num"] = num;
  c["fightPos"] = site;
  return c;
}

Json::Value stack(int id, int proto, int num) {
  Json::Value s(Json::objectValue);
  s["id"] = id;
  s["itemId"] = proto;
  s["itemNum"] = num;
  return s;
}

// The constructor only fills the player's JSON; no server runs until start(). A test can therefore
// edit player first, and edits made after start() reach the world only through another start().
struct GrowthServlets : testing::Test {
  GrowthServlets() {
    player["zone"] = 1;
    player["role"]["level"] = 1;
    player["role"]["gold"] = 1000;
    player["role"]["coin"] = 100;
    player["role"]["vipLevel"] = 1;
    player["role"]["energy"] = 10;
    // Card 1 is the hero that the tests raise. Card 2 can serve as food or material, card 3 is a
    // level too low for a material, card 4 is a stack of 12 souls and card 5 a stack of 2 NPC
    // cards.
    player["card"].append(card(1, 500111, 1, 2, 1, 1));
    player["card"].append(card(2, 500211, 1, 2));
    player["card"].append(card(3, 500211, 1, 1));
    player["card"].append(card(4, 600001, 1, 1, 12));
    player["card"].append(card(5, 600101, 2, 2, 2));
    player["item"].append(stack(20, 100001, 3));
    player["item"].append(stack(21, 100004, 1));
    player["item"].append(stack(22, 100010, 3));
    Json::Value skin(Json::objectValue);
    skin["id"] = 30;
    skin["skinId"] = 800101;
    skin["status"] = 1;
    skin["cardId"] = 5001;
    player["skin"].append(skin);
  }
  // Builds a fresh world from the tables and the current player and logs in. Tests with a list of
  // cases call it once per case, so a success or a refusal in one case leaves nothing behind for
  // the next. It returns void because ASSERT needs that.
  void start() {
    devserver::WorldBuilder builder;
    builder.channelAccount("sage", "t", "sage").player("sage", player);
    builder.packageJson("card_exp.json", parse(kCardExp)).packageJson("role_exp.json", parse(kRoleExp));
    builder.packageJson("card.json", parse(kCards)).packageJson("card_evo.json", parse(kEvo));
    builder.packageJson("skin.json", parse(kSkins)).packageJson("item.json", parse(kItems));
    builder.rule("items", parse(kItemRules));
    builder.chart(1, "r_worldpar", parse(kWorldPar), "1");
    server = std::make_unique<LoopbackServer>(LoopbackServer::builderOptions(builder));
    client = std::make_unique<ZoneClient>(*server);
    client->login("sage", "t");
    ASSERT_FALSE(client->session.empty());
  }
  // Reads one element from the world itself, not from a reply, so the tests can tell what was
  // really kept. A missing element comes back as null, which is how they check that a card or
  // stack is gone. The result is a copy and stays valid after the world has moved on.
  Json::Value stored(const char* member, int id) {
    std::int64_t role = client->role;
    return server->server().run([role, member, id](World& w) {
      auto& elements = w.player(role)->keyed[member];
      auto it = elements.find(id);
      return it == elements.end() ? Json::Value() : it->second;
    });
  }
  std::int64_t roleInt(const char* key) {
    std::int64_t role = client->role;
    return server->server().run([role, key](World& w) { return w.player(role)->roleInt(key); });
  }
  Json::Value post(const std::string& servlet, const std::string& json) {
    return client->post(servlet, "data=" + json);
  }

  Json::Value player{Json::objectValue};
  std::unique_ptr<LoopbackServer> server;
  std::unique_ptr<ZoneClient> client;
};

}  // namespace

TEST(CardRulesFormulas, FoodExperienceLevelLoopAndCost) {
  const Json::Value table = parse(kCardExp);
  // soul: offer at npclv 2; NPC: offer at its level; hero: trunc(offer(npclv) + level·(offer(1)+offer(level))·0.1)
  EXPECT_EQ(CardRules::foodExp(table, card(4, 600001, 1, 1), 2, 10), 40);
  EXPECT_EQ(CardRules::foodExp(table, card(5, 600101, 2, 3), 2, 10), 65);
  // The hero's offer at npclv 2 is 40, and its own level adds 2 · (30 + 40) · 0.1 = 14.
  EXPECT_EQ(CardRules::foodExp(table, card(2, 500211, 1, 2), 2, 10), 40 + 14);
  EXPECT_EQ(CardRules::foodExp(table, card(2, 500211, 1, 2), -1, 10), 0) << "no role row";
  EXPECT_EQ(CardRules::foodExp(table, card(5, 600101, 2, 9), 2, 10), 0) << "a missing offer counts 0";

  struct Case {
    int level, exp, added, max, level2, exp2;
  };
  // The third case spends 100 to reach level 2 and 200 to reach level 3, so 600 of the 900 are
  // left. In the fourth the cap stops it after the first 100, with 800 left.
  const Case cases[] = {
      {1, 0, 100, 3, 2, 0},    // exactly the need
      {1, 50, 40, 3, 1, 90},   // short of it
      {1, 0, 900, 3, 3, 600},  // level 3 has no need: the rest stays
      {1, 0, 900, 2, 2, 800},  // capped
  };
  for (const Case& c : cases) {
    CardRules::Growth g = CardRules::grow(table, 1, c.level, c.exp, c.added, c.max);
    EXPECT_EQ(g.level, c.level2) << c.added;
    EXPECT_EQ(g.exp, c.exp2) << c.added;
  }
  // The costs fit experience · factor / 1000, rounded up: 54 · 200 / 1000 = 10.8 becomes 11, and
  // even a tiny share costs 1. The sale price rounds down instead: 15 · 50 / 100 = 7.5 becomes 7.
  EXPECT_EQ(CardRules::upgradeCost(0, 200), 0);
  EXPECT_EQ(CardRules::upgradeCost(1, 0.5), 1);
  EXPECT_EQ(CardRules::upgradeCost(54, 200), 11);
  EXPECT_EQ(ItemRules::unitPrice(15, 50), 7);
}

TEST_F(GrowthServlets, UpgradeFeedsTheTargetAndEatsTheFoods) {
  start();
  // The first id is the hero to raise and the rest are its foods; nums runs in parallel and gives
  // the units taken from each.
  Json::Value reply = post("UpgradeCardServlet", R"({"upgradeCards":[1,2,4,5],"nums":[1,1,2,1]})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  // 54 (hero) + 2 × 40 (souls) + 55 (NPC level 2) = 189; level 2 needs 200
  Json::Value hero = stored("card", 1);
  EXPECT_EQ(hero["level"].asInt(), 2);
  EXPECT_EQ(hero["exp"].asInt(), 189);
  EXPECT_EQ(hero["totalExp"].asInt(), 189);
  EXPECT_TRUE(stored("card", 2).isNull());
  EXPECT_EQ(stored("card", 4)["num"].asInt(), 10);
  EXPECT_EQ(stored("card", 5)["num"].asInt(), 1);
  // The cost comes from the 189 experience gained: 189 · 200 / 1000 = 37.8, rounded up to 38.
  EXPECT_EQ(roleInt("gold"), 1000 - 38);
  EXPECT_EQ(reply["role"]["gold"].asInt(), 962);

  // One more soul brings 40: 189 + 40 = 229, and the 200 needed for level 3 leave 29.
  reply = post("UpgradeCardServlet", R"({"upgradeCards":[1,4],"nums":[1,1]})");
  ASSERT_EQ(ZoneClient::code(reply), 0);
  hero = stored("card", 1);
  EXPECT_EQ(hero["level"].asInt(), 3);
  EXPECT_EQ(hero["exp"].asInt(), 29);
  EXPECT_EQ(hero["hp"].asInt(), 720) << "stats follow the new level";
}

TEST_F(GrowthServlets, UpgradeRefusals) {
  struct Case {
    const char* body;
    int level;  // of the target
    int gold;
    int code;
  };
  // The limit of 12 units counts the foods without the target. The 13-unit case asks for 12 souls,
  // which the player does own, so it is the limit that refuses it. One soul costs 40 · 200 / 1000
  // = 8, which 7 gold can't pay.
  const Case cases[] = {
      {R"({"upgradeCards":[1,9],"nums":[1,1]})", 2, 1000, 4},       // not owned
      {R"({"upgradeCards":[1,1],"nums":[1,1]})", 2, 1000, 1},       // the target among the foods
      {R"({"upgradeCards":[1,4,5],"nums":[1,12,1]})", 2, 1000, 1},  // 13 units
      {R"({"upgradeCards":[1,4,5],"nums":[1,11,1]})", 2, 1000, 0},  // 12 units
      {R"({"upgradeCards":[1,5],"nums":[1,3]})", 2, 1000, 4},       // more units than the card has
      {R"({"upgradeCards":[1,4],"nums":[1,1]})", 3, 1000, 6},       // at the cap
      {R"({"upgradeCards":[1,4],"nums":[1,1]})", 2, 7, 2},          // the cost is 8
      {R"({"upgradeCards":[1],"nums":[1]})", 2, 1000, 1},           // no food
      {R"({"upgradeCards":[1,4],"nums":[1]})", 2, 1000, 1},         // lengths differ
  };
  for (const Case& c : cases) {
    // Level and gold are set in every case because player keeps the values of the case before, and
    // start() has to follow them to take effect.
    player["card"][0]["level"] = c.level;
    player["role"]["gold"] = c.gold;
    start();
    EXPECT_EQ(ZoneClient::code(post("UpgradeCardServlet", c.body)), c.code) << c.body;
    // Only refusals are checked for untouched gold and souls, as the accepted case spends both.
    if (c.code != 0) {
      EXPECT_EQ(roleInt("gold"), c.gold) << c.body;
      EXPECT_EQ(stored("card", 4)["num"].asInt(), 12) << c.body;
    }
  }
}

TEST_F(GrowthServlets, AHeroOnAMainSiteIsNoFood) {
  struct Case {
    int site;  // of the food, hero 3
    int code;
  };
  // Sites 2 and 6 protect the hero with code 16, while site 21 and no site at all let it be eaten.
  for (const Case& c : {Case{2, 16}, Case{6, 16}, Case{21, 0}, Case{0, 0}}) {
    player["card"][2]["fightPos"] = c.site;
    start();
    Json::Value reply = post("UpgradeCardServlet", R"({"upgradeCards":[1,3],"nums":[1,1]})");
    EXPECT_EQ(ZoneClient::code(reply), c.code) << "site " << c.site;
    // The food must be gone exactly when the servlet accepted it, so one comparison covers both
    // outcomes.
    EXPECT_EQ(stored("card", 3).isNull(), c.code == 0) << "site " << c.site;
    if (c.code != 0) {
      EXPECT_FALSE(reply["errorCode"]["desc"].asString().empty());
    }
  }
}

TEST_F(GrowthServlets, AdvanceWithACrystalAndAMaterial) {
  start();
  // After the hero come two material slots. Card 2 fills the first; the 0 asks for crystals in the
  // second, which needs the item flag set to 1.
  Json::Value reply = post("CompositeCardServlet", R"({"cards":[1,2,0],"item":1})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  const Json::Value* advanced = nullptr;
  // The hero is looked up by modifyType because the reply may list other cards too. The pointer
  // leads into reply, so reply must not be reassigned while it is in use.
  for (const auto& c : reply["card"]) {
    if (c["modifyType"].asInt() == 1) {
      advanced = &c;
      break;
    }
  }
  ASSERT_NE(advanced, nullptr);
  EXPECT_EQ((*advanced)["id"].asInt(), 1);
  EXPECT_EQ((*advanced)["cardId"].asInt(), 500112);
  EXPECT_EQ(stored("card", 1)["rarity"].asInt(), 2);
  EXPECT_EQ(stored("card", 1)["hp"].asInt(), 880);
  EXPECT_TRUE(stored("card", 2).isNull());
  // One crystal slot takes universalnum1 = 2 of the 3 crystals, and the advance costs evoCoinCost
  // = 300 of the 1000 gold.
  EXPECT_EQ(stored("item", 22)["itemNum"].asInt(), 1);
  EXPECT_EQ(roleInt("gold"), 700);
}

TEST_F(GrowthServlets, AdvanceRefusals) {
  struct Case {
    const char* body;
    int code;
  };
  // Two crystal slots need 2 · 2 = 4 crystals. In the fifth case the hero to advance is card 2,
  // whose 500211 has no row in kEvo. The last case is refused because it names two cards instead
  // of three.
  const Case cases[] = {
      {R"({"cards":[1,3,0],"item":1})", 1},  // card 3 is below the material level
      {R"({"cards":[1,0,0],"item":1})", 4},  // four crystals wanted, three owned
      {R"({"cards":[1,2,0],"item":0})", 1},  // a crystal slot without the item flag
      {R"({"cards":[1,2,2],"item":0})", 4},  // one card twice
      {R"({"cards":[2,1,0],"item":1})", 6},  // no advance row
      {R"({"cards":[1,2],"item":0})", 1},
  };
  for (const Case& c : cases) {
    start();
    EXPECT_EQ(ZoneClient::code(post("CompositeCardServlet", c.body)), c.code) << c.body;
    EXPECT_EQ(roleInt("gold"), 1000) << c.body;
    EXPECT_EQ(stored("card", 1)["cardId"].asInt(), 500111) << c.body;
  }
}

TEST_F(GrowthServlets, BuyThenWearASkin) {
  start();
  // The refusals come first, so that the coins can be checked as untouched before the one purchase
  // that takes 30 of them.
  EXPECT_EQ(ZoneClient::code(post("BuySkinServlet", R"({"skinId":800103})")), 6) << "VIP 3 needed";
  EXPECT_EQ(ZoneClient::code(post("BuySkinServlet", R"({"skinId":800104})")), 6) << "not for sale";
  EXPECT_EQ(ZoneClient::code(post("BuySkinServlet", R"({"skinId":800105})")), 6) << "no price: not for nothing";
  EXPECT_EQ(roleInt("coin"), 100);
  EXPECT_EQ(ZoneClient::code(post("BuySkinServlet", R"({"skinId":800101})")), 1) << "owned";
  Json::Value reply = post("BuySkinServlet", R"({"skinId":800102})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  ASSERT_EQ(reply["skin"].size(), 1u);
  // This is a copy and not a reference, because reply is overwritten below while bought is still
  // read.
  const Json::Value bought = reply["skin"][0];
  EXPECT_EQ(bought["skinId"].asInt(), 800102);
  EXPECT_EQ(bought["status"].asInt(), 0);
  EXPECT_EQ(bought["cardId"].asInt(), 5001);
  EXPECT_EQ(roleInt("coin"), 70);

  // Here skinId carries the id of the owned entry, not 800102 as in the purchase. Putting it on
  // takes off entry 30, which belongs to the same cardId 5001.
  reply = post("MoveSkinServlet", "{\"skinId\":" + std::to_string(bought["id"].asInt()) + "}");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(stored("skin", bought["id"].asInt())["status"].asInt(), 1);
  EXPECT_EQ(stored("skin", 30)["status"].asInt(), 0);
  EXPECT_EQ(ZoneClient::code(post("MoveSkinServlet", R"({"skinId":99})")), 4);
}

TEST_F(GrowthServlets, UseAnEnergyItemAndAPackage) {
  start();
  // Requests name the item by its kind, 100001, while stored() looks up the stack by its own id,
  // 20.
  Json::Value reply = post("UseItemServlet", R"({"id":100001,"num":1})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_FALSE(reply.isMember("drop"));
  EXPECT_EQ(roleInt("energy"), 30);
  EXPECT_EQ(stored("item", 20)["itemNum"].asInt(), 2);

  reply = post("UseItemServlet", R"({"id":100004,"num":1})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(reply["drop"]["gold"].asInt(), 50);
  ASSERT_EQ(reply["drop"]["drop"].size(), 1u);
  EXPECT_EQ(reply["drop"]["drop"][0]["id"].asInt(), 100001);
  EXPECT_TRUE(stored("item", 21).isNull());
  // Two were left after the energy item, and the package adds two more to the same stack. The
  // package's own stack falls to 0 and is removed.
  EXPECT_EQ(stored("item", 20)["itemNum"].asInt(), 4);
  EXPECT_EQ(roleInt("gold"), 1050);

  EXPECT_EQ(ZoneClient::code(post("UseItemServlet", R"({"id":100004,"num":1})")), 4) << "used up";
  // The role does own 100010, so the refusal comes from its missing row in kItemRules and not from
  // an empty stack.
  EXPECT_EQ(ZoneClient::code(post("UseItemServlet", R"({"id":100010,"num":1})")), 1) << "no listed use";
}

TEST_F(GrowthServlets, SellAWholeStack) {
  start();
  Json::Value reply = post("SellServlet", R"({"type":1,"id":100001})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_TRUE(stored("item", 20).isNull());
  // The price is rounded for each unit before it is multiplied: 7 · 3 = 21, where rounding the
  // total of 22.5 would give 22.
  EXPECT_EQ(roleInt("gold"), 1000 + 7 * 3);
  EXPECT_EQ(ZoneClient::code(post("SellServlet", R"({"type":1,"id":100001})")), 4);
  // The role owns none of 100003, yet the answer is 1 and not 4, so a price of 0 is judged before
  // ownership.
  EXPECT_EQ(ZoneClient::code(post("SellServlet", R"({"type":1,"id":100003})")), 1) << "price 0";
}
