// The demo world of devserver/data: every file loads, and its roles walk the login road.
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <filesystem>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Table names without their extension; the check adds ".json" before asking the world for them.
const char* const kGlobalTables[] = {
    "item",
    "equip",
    "equip_combine",
    "card",
    "pve",
    "pveall",
    "formation",
    "npc",
    "dialog",
    "formula",
    "formula_combine",
    "card_exp",
    "card_evo",
    "skin",
    "skill",
    "recharge",
    "viprole",
    "role_exp",
    "buff",
    "task",
    "task_reward",
    "challenge",
    "vipTask",
    "equipunactive",
    "landingaddup",
    "starreward",
    "equiplvup",
    "handbook",
    "equipbook",
    "fb_prize",
    "fate",
    "assist",
    "towerformation",
    "servergacha",
};

// Sets only the data folder and leaves the other options at their defaults, so these cases run on
// the shipped demo data instead of the test fixtures.
devserver::ServerOptions demoOptions() {
  devserver::ServerOptions options;
  options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
  return options;
}

}  // namespace

TEST(DemoWorld, EveryPackageFileIsJsonAndTheGlobalTablesAreThere) {
  LoopbackServer server(demoOptions());
  ASSERT_TRUE(server->hasWorld());
  std::filesystem::path package = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/package";
  // The world is reached through run, which hands it to the function; the checks happen inside,
  // while the reference is valid.
  server->run([&](World& w) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(package)) {
      if (!entry.is_regular_file()) continue;
      // A table is asked for by its path below the package folder, with forward slashes on any
      // platform: package/lang/a.json is "lang/a.json".
      std::string name = std::filesystem::relative(entry.path(), package).generic_string();
      EXPECT_FALSE(w.table(name).isNull()) << name;
    }
    for (const char* table : kGlobalTables) EXPECT_FALSE(w.table(std::string(table) + ".json").isNull()) << table;
    for (const char* extra : {"role_base.json", "system_notice.json"}) EXPECT_FALSE(w.table(extra).isNull()) << extra;
    EXPECT_EQ(w.zone(1).charts.size(), 5u);
  });
}

// Follows a client's order: gate, login, version text, socket init, chart versions, each chart,
// then entering the game. The session from the login opens the socket, and the version list
// decides which charts are asked for.
TEST(DemoWorld, TheDemoRoleWalksTheLoginRoad) {
  LoopbackServer server(demoOptions());
  ZoneClient client(server);
  Json::Value gate = client.gate();
  ASSERT_EQ(gate["server_list"].size(), 1u);
  ASSERT_EQ(ZoneClient::code(client.login("demo", "demo-token")), 0);
  EXPECT_EQ(devserver_test::HttpProbe::get(server.url("/res/version.txt")).status, 200);
  ZoneSocket socket(server);
  ASSERT_FALSE(socket.init(client.session).isMember("error"));
  Json::Value versions = socket.request("CSQ_GetGameBaseInfo", 2)["data"]["version"];
  // The same number as the charts counted in zone 1 above; an empty list would let the loop below
  // pass without fetching anything.
  ASSERT_EQ(versions.size(), 5u);
  // Each request on the socket gets the next id: 2 for the base info, 3 to 7 for the five charts
  // and 8 for entering the game.
  std::int64_t id = 2;
  for (const auto& row : versions) {
    Json::Value data(Json::objectValue);
    data["chartName"] = row["chartName"];
    Json::Value table = socket.request("CSQ_GetGameResource", ++id, data)["data"];
    EXPECT_EQ(table["errorCode"]["code"].asInt(), 0) << row["chartName"].asString();
    // The chart's content comes back under a key that is the chart's own name.
    EXPECT_TRUE(table.isMember(row["chartName"].asString()));
  }
  Json::Value enter = socket.request("CSQ_EnterGame", ++id)["data"];
  EXPECT_EQ(enter["errorCode"]["code"].asInt(), 0);
  EXPECT_EQ(enter["role"]["level"].asInt(), 5);
  EXPECT_GE(enter["pve"].size(), 1u) << "maps passed: the hub";
  EXPECT_TRUE(enter.isMember("drop"));
  for (const char* servlet : {"NoticeServlet", "TaskServlet", "VipServlet"}) {
    // The notice request carries an empty object, while the other two need a type.
    std::string body = std::string(servlet) == "NoticeServlet" ? "data={}" : "data={\"type\":1}";
    EXPECT_EQ(ZoneClient::code(client.post(servlet, body)), 0) << servlet;
  }
}

TEST(DemoWorld, NewbieStartsANewRoleWithoutMaps) {
  LoopbackServer server(demoOptions());
  ZoneClient client(server);
  // Code 16 answers a login whose role is new, where a known role gets 0. It still leaves a usable
  // session, which the socket uses next.
  ASSERT_EQ(ZoneClient::code(client.login("newbie", "newbie-token")), 16);
  ZoneSocket socket(server);
  socket.init(client.session);
  Json::Value enter = socket.request("CSQ_EnterGame", 2)["data"];
  EXPECT_EQ(enter["role"]["level"].asInt(), 1);
  EXPECT_EQ(enter["pve"].size(), 0u);
}

// The launcher gives the client "homepage" = <base>/web/index.html.
TEST(DemoWorld, ServesTheHomePage) {
  LoopbackServer server(demoOptions());
  auto page = devserver_test::HttpProbe::get(server.url("/web/index.html"));
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.header("content-type").value_or(""), "text/html; charset=utf-8");
  // rfind with position 0 can only match at the very start, so a result of 0 means that the body
  // begins with the doctype.
  EXPECT_EQ(page.body.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.body.find("</html>"), std::string::npos);
}
