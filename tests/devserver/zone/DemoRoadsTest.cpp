// Roads of the demo world that its screens offer: the role level rising through play, the opponents' hero
// icons, a trial area and an advance within the veteran's reach, and the handbook's map ways.
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// What the client takes from an opponent's "cards" key: "Icon_" + its first five characters + ".png".
std::string iconOf(const std::string& key) { return "Icon_" + key.substr(0, 5) + ".png"; }

// The icons the client draws for heroes of its own: "Icon_" + a skin row's name + ".png".
std::set<std::string> skinIcons(LoopbackServer& server) {
  return server->run([](World& w) {
    std::set<std::string> icons;
    for (const Json::Value& skin : w.table("skin.json")) icons.insert("Icon_" + skin["skinName"].asString() + ".png");
    return icons;
  });
}

Json::Value passedWithThreeStars(int map) {
  Json::Value r(Json::objectValue);
  r["pveId"] = map;
  r["status"] = 1;
  r["starPoint"] = 3;
  r["count"] = 0;
  r["finishCount"] = 0;
  return r;
}

Json::Value skin(int id, int skinId, int status, int type) {
  Json::Value s(Json::objectValue);
  s["id"] = id;
  s["skinId"] = skinId;
  s["status"] = status;
  s["cardId"] = type;
  return s;
}

struct DemoRoads : ::testing::Test {
  void logIn(const char* account) {
    ASSERT_EQ(ZoneClient::code(client.login(account, std::string(account) + "-token")), 0);
  }
  void onServer(const std::function<void(devserver::PlayerState&)>& change) {
    std::int64_t id = client.role;
    server->run([&](World& w) { change(*w.player(id)); });
  }
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

}  // namespace

// A sweep of map 101 gives 50 experience; the reply's role carries what the client reads for a level-up.
TEST_F(DemoRoads, ExperienceFromPlayRaisesTheLevelByTheRoleTable) {
  logIn("veteran");
  struct Case {
    int level, exp;
    int wantLevel, wantExp, wantMaxExp, wantControl;  // wantMaxExp 0: no level-up, so no level members
  } cases[] = {
      {5, 2449, 5, 2499, 0, 0},        // short of the 2500 level 5 needs
      {5, 2450, 6, 0, 3600, 11},       // exactly what it needs
      {1, 480, 3, 30, 900, 9},         // two levels at once: 100 for level 1, 400 for level 2
      {19, 36080, 20, 30, 40000, 22},  // into the table's last level
      {20, 39990, 20, 40040, 0, 0},    // the last level keeps what it gathers
  };
  for (const Case& c : cases) {
    onServer([&](devserver::PlayerState& p) {
      p.role["level"] = c.level;
      p.role["exp"] = c.exp;
      p.role["energy"] = 50;
      p.keyed["pve"][101] = passedWithThreeStars(101);
    });
    Json::Value reply = client.post("PVEServlet", R"(data={"type":4,"regionId":101})");
    ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
    EXPECT_EQ(reply["dropMap"]["101"]["exp"].asInt(), 50);
    const Json::Value& role = reply["role"];
    EXPECT_EQ(role["exp"].asInt(), c.wantExp) << c.level << "/" << c.exp;
    if (c.wantMaxExp == 0) {
      EXPECT_FALSE(role.isMember("level")) << c.level << "/" << c.exp;
      EXPECT_FALSE(role.isMember("maxExp"));
      continue;
    }
    EXPECT_EQ(role["level"].asInt(), c.wantLevel) << c.level << "/" << c.exp;
    EXPECT_EQ(role["maxExp"].asInt(), c.wantMaxExp);
    EXPECT_EQ(role["control"].asInt(), c.wantControl);
  }
}

// The walk's monster reply is what the explore screen compares with the level it remembers.
TEST_F(DemoRoads, AMonsterOnTheWalkRaisesTheLevelInItsReply) {
  logIn("demo");
  onServer([](devserver::PlayerState& p) {
    p.role["exp"] = 2480;  // level 5 needs 2500; the monster gives 45
    p.role["energy"] = 50;
  });
  // The walk follows map 101's path: gold, an item and a box before its first monster.
  auto step = [&](int order) {
    return client.post("PVEServlet", "data={\"type\":2,\"mapId\":101,\"orderId\":" + std::to_string(order) + "}");
  };
  for (int order : {11, 12, 13}) {
    Json::Value on = step(order);
    ASSERT_EQ(ZoneClient::code(on), 0) << order << on.toStyledString();
    ASSERT_FALSE(on["role"].isMember("level")) << order;
  }
  Json::Value won = step(1);
  ASSERT_EQ(ZoneClient::code(won), 0) << won.toStyledString();
  EXPECT_EQ(won["drop"]["exp"].asInt(), 45);
  EXPECT_EQ(won["role"]["level"].asInt(), 6);
  EXPECT_EQ(won["role"]["exp"].asInt(), 25);
  EXPECT_EQ(won["role"]["maxExp"].asInt(), 3600);
  EXPECT_EQ(won["role"]["control"].asInt(), 11);
  for (int order : {2, 14, 3}) {
    Json::Value next = step(order);
    ASSERT_EQ(ZoneClient::code(next), 0) << order;
    EXPECT_FALSE(next["role"].isMember("level")) << "no second level-up for the same level";
  }
}

TEST_F(DemoRoads, EveryOpponentsCardKeysNameAHeroIcon) {
  logIn("veteran");
  const std::set<std::string> icons = skinIcons(server);
  ASSERT_FALSE(icons.empty());
  Json::Value arena = client.post("CompeteServlet", R"(data={"type":1})");
  Json::Value plunder = client.post("RecipeDebrisServlet", R"(data={"type":1,"recipeDebrisId":200007})");
  ASSERT_EQ(ZoneClient::code(arena), 0);
  ASSERT_EQ(ZoneClient::code(plunder), 0);
  std::vector<Json::Value> opponents;
  for (const Json::Value* list : {&arena["upRole"], &arena["ranks"], &plunder["owner"]})
    for (const Json::Value& o : *list) opponents.push_back(o);
  // The players who ambush a walk.
  Json::Value ambushers = server->run([](World& w) {
    Json::Value found(Json::arrayValue);
    for (const std::string& map : w.table("pve.json").getMemberNames())
      for (const Json::Value& object : w.campaignMap(std::stoi(map))["objects"])
        if (object["targetRole"].isObject()) found.append(object["targetRole"]);
    return found;
  });
  EXPECT_EQ(ambushers.size(), 2u);
  for (const Json::Value& o : ambushers) opponents.push_back(o);
  ASSERT_GE(opponents.size(), 8u);
  for (const Json::Value& o : opponents) {
    ASSERT_TRUE(o["cards"].isObject()) << o.toStyledString();
    EXPECT_FALSE(o["cards"].empty()) << o["roleName"].asString();
    for (const std::string& key : o["cards"].getMemberNames())
      EXPECT_EQ(icons.count(iconOf(key)), 1u) << o["roleName"].asString() << ": " << key;
  }
}

// A role of the zone listed as a plunder owner: its heroes' keys are their worn skins' names, or the default
// skin's when the worn one's name is longer than the five characters the client reads of a key.
TEST_F(DemoRoads, ARoleAsOpponentSendsTheIconsOfItsHeroes) {
  logIn("demo");
  onServer([](devserver::PlayerState& p) {
    Json::Value piece(Json::objectValue);
    piece["id"] = 900;
    piece["itemId"] = 300702;  // a piece the veteran lacks
    piece["itemNum"] = 1;
    p.keyed["recipeDebris"][900] = piece;
    // 5002 wears its star skin, whose name ("lyra_star") is longer than a key's five characters.
    for (auto& [id, s] : p.keyed["skin"])
      if (s["cardId"].asInt() == 5002) s["status"] = 0;
    p.keyed["skin"][901] = skin(901, 800202, 1, 5002);
  });
  ZoneClient veteran(server);
  ASSERT_EQ(ZoneClient::code(veteran.login("veteran", "veteran-token")), 0);
  Json::Value list = veteran.post("RecipeDebrisServlet", R"(data={"type":1,"recipeDebrisId":200007})");
  ASSERT_EQ(ZoneClient::code(list), 0) << list.toStyledString();
  ASSERT_GE(list["owner"].size(), 1u);
  const Json::Value& demo = list["owner"][0];
  EXPECT_EQ(demo["roleId"].asInt64(), client.role);
  std::map<std::string, int> cards;
  for (const std::string& key : demo["cards"].getMemberNames()) cards[key] = demo["cards"][key].asInt();
  EXPECT_EQ(cards, (std::map<std::string, int>{{"ardan", 2}, {"borin", 1}, {"lyra", 2}})) << "sites 1 to 3";
}

TEST_F(DemoRoads, TheVeteranSweepsTheFirstTrialAreaOfTheTrialGround) {
  logIn("veteran");
  // The trial ground lists areas 1 and up: area a holds the maps (a + 1) * 1000 + 91 + 100 * k.
  Json::Value seen = server->run([&](World& w) {
    Json::Value v(Json::objectValue);
    v["row"] = w.table("pve.json")["2091"];
    devserver::PlayerState& p = *w.player(client.role);
    v["level"] = Json::Int64(p.roleInt("level"));
    v["before"] = p.keyed["pve"][v["row"]["pre_level"].asInt()];
    v["record"] = p.keyed["pve"][2091];
    p.role["energy"] = 20;
    return v;
  });
  ASSERT_TRUE(seen["row"].isObject());
  EXPECT_EQ(seen["row"]["prelv2"].asInt(), 0) << "shown from the start";
  EXPECT_GE(seen["level"].asInt(), seen["row"]["lvRule"].asInt()) << "open";
  EXPECT_EQ(seen["before"]["status"].asInt(), 1) << "open";
  EXPECT_EQ(seen["record"]["status"].asInt(), 1) << "passed";
  EXPECT_EQ(seen["record"]["starPoint"].asInt(), 3);
  Json::Value swept = client.post("PVEServlet", R"(data={"type":4,"regionId":291})");
  ASSERT_EQ(ZoneClient::code(swept), 0) << swept.toStyledString();
  EXPECT_EQ(swept["dropMap"].getMemberNames(), (std::vector<std::string>{"2091"}));
  EXPECT_EQ(swept["dropMap"]["2091"]["gold"].asInt(), 650);
  EXPECT_EQ(swept["role"]["energy"].asInt(), 12);
  EXPECT_EQ(ZoneClient::code(client.post("PVEServlet", R"(data={"type":4,"regionId":291})")), 26) << "once a day";
}

TEST_F(DemoRoads, TheVeteranAdvancesAHeroWithTwoCrystals) {
  logIn("veteran");
  // The advance screen lists heroes of rarity 3 or less at their row's "mincardlv" or above.
  std::vector<int> eligible = server->run([&](World& w) {
    std::vector<int> ids;
    for (const auto& [uid, card] : w.player(client.role)->keyed["card"]) {
      for (const Json::Value& evo : w.table("card_evo.json"))
        if (evo["cardId"] == card["cardId"] && card["rarity"].asInt() <= 3 &&
            card["level"].asInt() >= evo["mincardlv"].asInt())
          ids.push_back(static_cast<int>(uid));
    }
    return ids;
  });
  ASSERT_EQ(eligible, (std::vector<int>{8}));
  Json::Value reply = client.post("CompositeCardServlet", R"(data={"cards":[8,0,0],"item":1})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  bool advanced = false;
  for (const Json::Value& c : reply["card"])
    if (c["id"].asInt() == 8 && c["modifyType"].asInt() == 1)
      advanced = c["cardId"].asInt() == 500412 && c["rarity"].asInt() == 2;
  EXPECT_TRUE(advanced) << reply.toStyledString();
  EXPECT_EQ(reply["role"]["gold"].asInt(), 50000 - 1000);
  ASSERT_EQ(reply["item"].size(), 1u);
  EXPECT_EQ(reply["item"][0]["itemNum"].asInt(), 1) << "two of the three crystals spent";
}

// A map way opens its region's map with the map chosen, so it names a campaign map that region map shows: in
// region 1 the maps from 106 (the introductory maps 100 to 105 have no cell).
TEST_F(DemoRoads, TheHandbooksMapWaysNameMapsTheRegionMapsShow) {
  Json::Value tables = server->run([](World& w) {
    Json::Value t(Json::objectValue);
    for (const char* table : {"handbook.json", "equipbook.json"})
      for (const Json::Value& row : w.table(table)) t["rows"].append(row);
    t["maps"] = w.table("pve.json");
    return t;
  });
  int ways = 0;
  for (const Json::Value& row : tables["rows"]) {
    for (int n = 1; n <= 3; ++n) {
      if (row["dropway" + std::to_string(n)].asString() != "2") continue;
      std::string id = row["value" + std::to_string(n)].asString();
      const Json::Value& map = tables["maps"][id];
      ASSERT_TRUE(map.isObject()) << id;
      int region = map["regionID"].asInt();
      int number = std::stoi(id) - region * 100 - (region == 1 ? 5 : 0);
      EXPECT_EQ(map["type"].asInt(), 1) << id << " is a campaign map";
      EXPECT_GE(number, 1) << id << " has a cell on the map of region " << region;
      ++ways;
    }
  }
  EXPECT_GE(ways, 8);
}
