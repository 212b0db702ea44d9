// The equipment servlets against a small world made in code: improve, sell, put on / take off / swap, combine.
#include "devserver/WorldBuilder.h"
#include "devserver/src/rules/EquipRules.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

using devserver::World;
using devserver::rules::EquipRules;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Reports bad JSON through EXPECT_TRUE, since the ASSERT macros cannot be used in a function that
// returns a value; the caller then goes on with whatever was parsed.
Json::Value parse(const std::string& text) {
  Json::Value v;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << errors;
  return v;
}

// 400001 and 400002 are the materials and 400003 is what the recipe makes. Its passiveID of 1
// differs from the materials' 0, so the combine test can tell that the new piece takes it from its
// own row.
const char* const kEquip = R"([
  {"iD": 400001, "type": 1, "equipRarity": 1, "price": 100, "passiveID": 0, "at_AD": 20},
  {"iD": 400002, "type": 2, "equipRarity": 2, "price": 1000, "passiveID": 0, "at_AR": 15},
  {"iD": 400003, "type": 1, "equipRarity": 2, "price": 300, "passiveID": 1, "at_AD": 40, "ba_AS_P": 0.1},
  {"iD": 400009, "type": 3, "equipRarity": 5, "price": 5000, "passiveID": 0, "at_HP": 400}])";
// Going from level n to n + 1 costs the Need of row n: a rarity 1 piece pays 60, then 120. The
// totals are running sums, apart from the bluetotal of 5000 in row 2, which gives the sell test
// the same figures as the price test.
const char* const kLvUp = R"([
  {"iD": 1, "greenNeed": 60, "blueNeed": 90, "greentotal": 60, "bluetotal": 90},
  {"iD": 2, "greenNeed": 120, "blueNeed": 180, "greentotal": 180, "bluetotal": 5000},
  {"iD": 3, "greenNeed": 180, "blueNeed": 270, "greentotal": 360, "bluetotal": 540},
  {"iD": 4, "greenNeed": 240, "blueNeed": 360, "greentotal": 600, "bluetotal": 900}])";
// The improve cap for each role level. Level 2 allows 9, more than the 3 in kWorldPar, so a case
// can show that the lower of the two holds.
const char* const kRoleExp = R"([{"iD": 1, "maxequipaddlv": 4}, {"iD": 2, "maxequipaddlv": 9}])";
// The iD is also the itemId of the recipe the player must hold. needEquip names 400001 twice,
// which takes two separate pieces.
const char* const kCombine = R"([{"iD": 200003, "goldCost": 500, "type": 1, "target": 400003,
  "needEquip": [400001, 400001, 400002]}])";
// The sale rates are percentages: 30 and 50 here are the 0.30f and 0.50f of the price test.
const char* const kWorldPar = R"({"maxequiplv": 3, "equipsale": 30, "equiplvsale": 50})";

// A wearer of 0 means the piece is not worn, and its position is then 0 too. equipPro starts
// empty, so attributes seen in a reply were worked out by the server.
Json::Value piece(int id, int proto, int level, int wearer = 0, int pos = 0) {
  Json::Value p(Json::objectValue);
  p["id"] = id;
  p["equipId"] = proto;
  p["equipLevel"] = level;
  p["enhancedEquipmentGold"] = 0;
  p["lastEnhancedEquipmentGold"] = 0;
  p["passiveID"] = 0;
  p["cardId"] = wearer;
  p["equipPos"] = pos;
  p["equipPro"] = Json::Value(Json::objectValue);
  return p;
}

Json::Value card(int id, int proto) {
  Json::Value c(Json::objectValue);
  c["id"] = id;
  c["cardId"] = proto;
  c["rarity"] = 1;
  c["level"] = 1;
  c["fightPos"] = 0;
  return c;
}

// The constructor only prepares the player's JSON. A test changes it as needed and then calls
// start(), which builds a world from it; later changes to the JSON do not reach a server that is
// already running. The JSON arrays are indexed from 0 while ids start at 1, so player["equip"][1]
// is piece 2.
struct EquipServlets : testing::Test {
  EquipServlets() {
    player["zone"] = 1;
    player["role"]["level"] = 1;
    player["role"]["gold"] = 1000;
    player["card"].append(card(1, 500111));
    player["card"].append(card(2, 500211));
    player["card"].append(card(6, 600001));  // a soul
    // Pieces 1 and 2 are free, 3 and 4 sit on hero 1 at positions 1 and 2, and 5 sits on hero 2 at
    // position 3. The move, swap and sell tests count on this layout.
    player["equip"].append(piece(1, 400001, 1));
    player["equip"].append(piece(2, 400002, 2));
    player["equip"].append(piece(3, 400001, 1, 1, 1));
    player["equip"].append(piece(4, 400001, 2, 1, 2));
    player["equip"].append(piece(5, 400002, 1, 2, 3));
    Json::Value recipe(Json::objectValue);
    // 9 is the id of the player's own item entry; the itemId is what matches the kCombine row.
    // With one held, a single combine uses it up.
    recipe["id"] = 9;
    recipe["itemId"] = 200003;
    recipe["itemNum"] = 1;
    player["item"].append(recipe);
    player["equipbooks"] = parse("[400001, 400002]");
  }
  // May be called more than once in a test: each call makes a new server and logs in again, so a
  // case begins from the JSON and not from what the previous case left behind. The client is made
  // after the server because it is bound to it.
  void start() {
    devserver::WorldBuilder builder;
    builder.channelAccount("smith", "t", "smith").player("smith", player);
    builder.packageJson("equip.json", parse(kEquip)).packageJson("equiplvup.json", parse(kLvUp));
    builder.packageJson("role_exp.json", parse(kRoleExp)).packageJson("equip_combine.json", parse(kCombine));
    builder.chart(1, "r_worldpar", parse(kWorldPar), "1");
    server = std::make_unique<LoopbackServer>(LoopbackServer::builderOptions(builder));
    client = std::make_unique<ZoneClient>(*server);
    client->login("smith", "t");
    ASSERT_FALSE(client->session.empty());
  }
  // The stored piece; null once it is gone.
  Json::Value stored(int id) {
    // Copied to a local so that the lambda, which runs on the server's world, captures a plain
    // value and not the fixture.
    std::int64_t role = client->role;
    return server->server().run([role, id](World& w) {
      auto& pieces = w.player(role)->keyed["equip"];
      auto it = pieces.find(id);
      return it == pieces.end() ? Json::Value() : it->second;
    });
  }
  // Reads the gold the world holds, so a test can check that a reply agrees with what was kept, or
  // that a refusal took nothing.
  std::int64_t gold() {
    std::int64_t role = client->role;
    return server->server().run([role](World& w) { return w.player(role)->roleInt("gold"); });
  }
  Json::Value post(const std::string& servlet, const std::string& json) {
    return client->post(servlet, "data=" + json);
  }

  Json::Value player{Json::objectValue};
  std::unique_ptr<LoopbackServer> server;
  // Declared after the server, so it is destroyed before the server it talks to.
  std::unique_ptr<ZoneClient> client;
};

}  // namespace

TEST(EquipRulesPrice, SellPriceFollowsTheClientsRule) {
  // The same figures as selling piece 2 below: price 1000, a level total of 5000 and the rates of
  // kWorldPar.
  EXPECT_EQ(EquipRules::sellPrice(1000, 5000, 0.30f, 0.50f), 25300);
  // A tenth of 333 is 33.3, and the fraction is dropped.
  EXPECT_EQ(EquipRules::sellPrice(333, 0, 0.10f, 0.50f), 33);
  // A piece without a price sells for nothing, whatever was put into its levels.
  EXPECT_EQ(EquipRules::sellPrice(0, 5000, 0.30f, 0.50f), 0);
}

// Level 1 is the base, so level 3 adds two tenths: 20 becomes 24 and 0.1 becomes 0.12. Fractions
// are kept, and columns of the row that are not attributes, such as the price, are left out.
TEST(EquipRulesAttributes, BaseAttributesRiseATenthPerLevel) {
  Json::Value pro = EquipRules::attributesAt(parse(R"({"iD": 1, "price": 9, "at_AD": 20, "ba_AS_P": 0.1})"), 3);
  EXPECT_EQ(pro["at_AD"].asInt(), 24);
  EXPECT_NEAR(pro["ba_AS_P"].asDouble(), 0.12, 1e-9);
  EXPECT_FALSE(pro.isMember("price"));
}

// Without a type the request buys one level. Piece 1 is of rarity 1, so going from 1 to 2 costs
// 60: the gold falls to 940 and at_AD rises by a tenth, from 20 to 22.
TEST_F(EquipServlets, ImproveRaisesOneLevelAndAnswersTheWholePieceAndGold) {
  start();
  Json::Value reply = post("EnhancedEquipmentServlet", R"({"equipId":1})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  ASSERT_EQ(reply["equip"].size(), 1u);
  const Json::Value& sent = reply["equip"][0];
  EXPECT_EQ(sent["modifyType"].asInt(), 1);
  EXPECT_EQ(sent["equipLevel"].asInt(), 2);
  EXPECT_EQ(sent["enhancedEquipmentGold"].asInt(), 60);
  EXPECT_EQ(sent["lastEnhancedEquipmentGold"].asInt(), 60);
  EXPECT_EQ(sent["equipPro"]["at_AD"].asInt(), 22);
  EXPECT_EQ(reply["role"]["gold"].asInt(), 940);
  EXPECT_EQ(stored(1)["equipLevel"].asInt(), 2);
  EXPECT_EQ(gold(), 940);
}

// With type 2 the server goes on buying levels until the cap or the gold stops it. Being unable to
// pay for even one level is an error; stopping after at least one is a success.
TEST_F(EquipServlets, ImproveStopsAtTheCapAndAtTheGold) {
  struct Case {
    const char* body;
    int roleLevel;
    int gold;
    // As these tests use them: 0 done, 1 a malformed or disallowed request, 2 too little gold, 4
    // something not owned, 6 already at the cap.
    int code;
    int level;  // of piece 1 afterwards
    int goldLeft;
  };
  // In the first case 60 and 120 are paid, so 1000 leaves 820 at level 3. In the second, 100 pays
  // the first 60, and the 40 left cannot meet the next 120. A gold of 59 is one short of the first
  // level.
  const Case cases[] = {
      {R"({"type":2, "equipId":1})", 2, 1000, 0, 3, 820},  // the world's cap 3 is lower than the role's 9
      {R"({"type":2, "equipId":1})", 1, 100, 0, 2, 40},    // gold for one level only
      {R"({"type":2, "equipId":1})", 1, 59, 2, 1, 59},    {R"({"equipId":1})", 1, 59, 2, 1, 59},
      {R"({"equipId":4})", 1, 1000, 0, 1, 880},  // piece 4 goes to 3; piece 1 untouched
      {R"({"equipId":77})", 1, 1000, 4, 1, 1000},         {R"({"equipId":"1"})", 1, 1000, 1, 1, 1000},
  };
  for (const Case& c : cases) {
    player["role"]["level"] = c.roleLevel;
    player["role"]["gold"] = c.gold;
    // Inside the loop, so every case gets a fresh world with piece 1 back at level 1.
    start();
    Json::Value reply = post("EnhancedEquipmentServlet", c.body);
    EXPECT_EQ(ZoneClient::code(reply), c.code) << c.body << " gold " << c.gold;
    EXPECT_EQ(stored(1)["equipLevel"].asInt(), c.level) << c.body;
    EXPECT_EQ(gold(), c.goldLeft) << c.body;
  }
}

TEST_F(EquipServlets, AtTheCapImproveIsRefused) {
  player["equip"][0]["equipLevel"] = 4;  // the role level's cap is 4
  start();
  // Both forms of the request are refused with 6 and take no gold, though the player could afford
  // the 240 that row 4 asks.
  EXPECT_EQ(ZoneClient::code(post("EnhancedEquipmentServlet", R"({"equipId":1})")), 6);
  EXPECT_EQ(ZoneClient::code(post("EnhancedEquipmentServlet", R"({"type":2, "equipId":1})")), 6);
  EXPECT_EQ(gold(), 1000);
}

// In a request, type 2 stands for a piece of equipment; in the reply, modifyType 2 marks an entry
// the client must remove.
TEST_F(EquipServlets, SellRemovesAnUnwornPieceAndCreditsItsPrice) {
  start();
  Json::Value reply = post("SellServlet", R"({"type":2,"id":2})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  ASSERT_EQ(reply["equip"].size(), 1u);
  EXPECT_EQ(reply["equip"][0]["modifyType"].asInt(), 2);
  EXPECT_EQ(reply["role"]["gold"].asInt(), 1000 + 25300);
  EXPECT_TRUE(stored(2).isNull());

  EXPECT_EQ(ZoneClient::code(post("SellServlet", R"({"type":2,"id":3})")), 1) << "worn";
  EXPECT_EQ(ZoneClient::code(post("SellServlet", R"({"type":2,"id":2})")), 4) << "gone";
  EXPECT_FALSE(stored(3).isNull());
  // Still the sum after the one sale: neither refusal changed the gold.
  EXPECT_EQ(gold(), 26300);
}

TEST_F(EquipServlets, MovePutsOnDisplacingThePieceThereAndTakesOffWhereItIs) {
  start();
  // Piece 3 already sits at this position of hero 1, so the reply carries two pieces: the one put
  // on and the one displaced.
  Json::Value on = post("MoveEquipServlet", R"({"equipId":1,"cardId":1,"pos":1})");
  ASSERT_EQ(ZoneClient::code(on), 0) << on.toStyledString();
  EXPECT_EQ(on["equip"].size(), 2u);
  EXPECT_EQ(stored(1)["cardId"].asInt(), 1);
  EXPECT_EQ(stored(1)["equipPos"].asInt(), 1);
  EXPECT_EQ(stored(3)["cardId"].asInt(), 0) << "the piece at that position goes back";

  // The same request again now means taking off, because the piece is already at that very place.
  ASSERT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"equipId":1,"cardId":1,"pos":1})")), 0);
  EXPECT_EQ(stored(1)["cardId"].asInt(), 0);
  EXPECT_EQ(stored(1)["equipPos"].asInt(), 0);

  // Piece 1 is unworn at this point, so the check after these refusals shows that none of them put
  // it on.
  EXPECT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"equipId":1,"cardId":1,"pos":7})")), 1);
  EXPECT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"equipId":1,"cardId":8,"pos":1})")), 4);
  EXPECT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"equipId":1,"cardId":6,"pos":1})")), 4) << "a soul";
  EXPECT_EQ(stored(1)["cardId"].asInt(), 0);
  EXPECT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"equipId":99,"cardId":1,"pos":1})")), 4);
}

// The sets change wearer but each piece keeps its position: 5 stays at position 3 when it goes to
// hero 1. The reply lists the three pieces that moved, two one way and one the other.
TEST_F(EquipServlets, SwapTradesTheTwoHeroesSets) {
  start();
  Json::Value reply = post("MoveEquipServlet", R"({"type":1, "cardId":1,"swapCardId":2})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(reply["equip"].size(), 3u);
  EXPECT_EQ(stored(3)["cardId"].asInt(), 2);
  EXPECT_EQ(stored(4)["cardId"].asInt(), 2);
  EXPECT_EQ(stored(5)["cardId"].asInt(), 1);
  EXPECT_EQ(stored(5)["equipPos"].asInt(), 3);
  // A hero cannot swap with itself, which is a bad request; a hero the player does not own is
  // answered with 4.
  EXPECT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"type":1, "cardId":1,"swapCardId":1})")), 1);
  EXPECT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"type":1, "cardId":1,"swapCardId":9})")), 4);
  EXPECT_EQ(ZoneClient::code(post("MoveEquipServlet", R"({"type":1, "cardId":1,"swapCardId":6})")), 4) << "a soul";
}

TEST_F(EquipServlets, CombineMakesTheNewPieceFromTheRecipe) {
  player["equip"][1]["cardId"] = 0;
  start();
  Json::Value reply = post("CompositeEquipServlet", "{\"compositeId\":200003,\"equips\":[1,2,6]}\n");
  EXPECT_EQ(ZoneClient::code(reply), 4) << "piece 6 is not owned";

  player["equip"].append(piece(6, 400001, 3));
  // Needed for the world to get piece 6; the running server was built before it was added.
  start();
  reply = post("CompositeEquipServlet", "{\"compositeId\":200003,\"equips\":[1,2,6]}\n");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  // Points into reply, so reply must not be assigned again while this is in use. The new piece is
  // the entry with modifyType 1; the three materials come with 2.
  const Json::Value* made = nullptr;
  int removed = 0;
  for (const auto& e : reply["equip"]) {
    if (e["modifyType"].asInt() == 1 && !made) made = &e;
    removed += e["modifyType"].asInt() == 2;
  }
  ASSERT_NE(made, nullptr);
  EXPECT_EQ((*made)["equipId"].asInt(), 400003);
  // The new piece starts at level 1 although materials of levels 2 and 3 went into it.
  EXPECT_EQ((*made)["equipLevel"].asInt(), 1);
  EXPECT_EQ((*made)["passiveID"].asInt(), 1);
  EXPECT_EQ(removed, 3);
  ASSERT_EQ(reply["item"].size(), 1u);
  EXPECT_EQ(reply["item"][0]["modifyType"].asInt(), 2) << "the one recipe is used up";
  EXPECT_EQ(reply["role"]["gold"].asInt(), 500);
  // The whole list is sent, with the new piece's prototype added at its end.
  EXPECT_EQ(reply["equipbooks"], parse("[400001, 400002, 400003]"));
  EXPECT_TRUE(stored(1).isNull());
  // The server chose this id, so the test takes it from the reply.
  EXPECT_FALSE(stored((*made)["id"].asInt()).isNull());
}

TEST_F(EquipServlets, CombineRefusesWhatTheRecipeDoesNotAllow) {
  struct Case {
    const char* body;
    int gold;
    int code;
  };
  // Each row breaks one rule. Piece 3 has the right prototype, so being worn is what rules it out,
  // and 499 is one short of the recipe's cost of 500.
  const Case cases[] = {
      {R"({"compositeId":200003,"equips":[1,3,2]})", 1000, 1},  // piece 3 is worn
      {R"({"compositeId":200003,"equips":[1,1,2]})", 1000, 4},  // one piece twice
      {R"({"compositeId":200003,"equips":[1,2]})", 1000, 1},    // a material short
      {R"({"compositeId":200003,"equips":[1,2,6]})", 499, 2},
      {R"({"compositeId":200009,"equips":[1,2,6]})", 1000, 1},  // no such recipe
      {R"({"compositeId":200003})", 1000, 1},
  };
  player["equip"][1]["cardId"] = 0;
  // Makes 1, 2 and 6 a full set of materials, so the rows that name them fail for another reason.
  player["equip"].append(piece(6, 400001, 3));
  for (const Case& c : cases) {
    player["role"]["gold"] = c.gold;
    start();
    EXPECT_EQ(ZoneClient::code(post("CompositeEquipServlet", c.body)), c.code) << c.body;
    // A refusal must leave everything as it was: a material that is still there and the gold
    // untouched show that checks come before any spending.
    EXPECT_FALSE(stored(1).isNull()) << c.body;
    EXPECT_EQ(gold(), c.gold) << c.body;
  }
}

// Materials and gold are enough here, so the empty item list is the one thing left to cause the 4.
TEST_F(EquipServlets, CombineWithoutTheRecipeItemIsRefused) {
  player["item"] = Json::Value(Json::arrayValue);
  player["equip"][1]["cardId"] = 0;
  player["equip"].append(piece(6, 400001, 3));
  start();
  EXPECT_EQ(ZoneClient::code(post("CompositeEquipServlet", R"({"compositeId":200003,"equips":[1,2,6]})")), 4);
  EXPECT_EQ(gold(), 1000);
}

// Runs on the demo data in the source tree, not on the tables above, so a change to that data can
// break it: piece 14 must be at its cap, and 11 and 13 must fit recipe 200004.
TEST(DemoWorldEquipment, TheDemoPlayerCanCombineOnceAndHoldsAPieceAtTheCap) {
  devserver::ServerOptions options;
  options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
  LoopbackServer server(options);
  ZoneClient client(server);
  ASSERT_EQ(ZoneClient::code(client.login("demo", "demo-token")), 0);
  EXPECT_EQ(ZoneClient::code(client.post("EnhancedEquipmentServlet", "data={\"equipId\":14}")), 6);
  Json::Value made = client.post("CompositeEquipServlet", "data={\"compositeId\":200004,\"equips\":[11,13]}\n");
  ASSERT_EQ(ZoneClient::code(made), 0) << made.toStyledString();
  EXPECT_EQ(made["item"][0]["modifyType"].asInt(), 2);
  // Names other pieces, since 11 and 13 went into the first combine.
  Json::Value again = client.post("CompositeEquipServlet", "data={\"compositeId\":200004,\"equips\":[12,2]}\n");
  EXPECT_EQ(ZoneClient::code(again), 4) << "the one recipe is spent";
}
