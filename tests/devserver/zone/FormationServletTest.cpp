// The formation servlet against a small world made in code: the whole line-up is checked, then stored.
#include "devserver/WorldBuilder.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

// Checks that a line-up is accepted or refused as a whole, against a player and card tables
// written in code. The fixture's constructor prepares a player record, start() turns it into a
// running server with a logged-in client, save() posts a line-up and sites() reads back where the
// cards stand. Changes to the record must come before start(), and save() and sites() work only
// after it.
Json::Value parse(const char* text) {
  std::optional<Json::Value> v = ZoneClient::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v.value_or(Json::Value());
}
// Control 3 each; 500711 costs 6. Level 2 allows three main heroes and opens sites 21 and 22.
const char* const kCards = R"([{"iD": 500111, "control": 3}, {"iD": 500112, "control": 3},
  {"iD": 500211, "control": 3}, {"iD": 500311, "control": 3}, {"iD": 500411, "control": 3},
  {"iD": 500711, "control": 6}])";
const char* const kRoleExp = R"([{"iD": 1, "cardnumber": 2}, {"iD": 2, "cardnumber": 3}])";
const char* const kAssist = R"([{"iD": 21, "openlv": 1, "par": 0.05, "property": "fa_HP"},
  {"iD": 22, "openlv": 2, "par": 0.05, "property": "fa_AD"},
  {"iD": 23, "openlv": 10, "par": 0.05, "property": "fa_AP"}])";
// Vip level 1 raises the role's limit from 9 to 12, exactly the cost of cards 1, 6 and 3 together
// (3 + 6 + 3).
const char* const kVip = R"([{"viplevel": 0, "control": 0}, {"viplevel": 1, "control": 3}])";

struct FormationServlet : testing::Test {
  FormationServlet() {
    player["zone"] = 1;
    player["role"]["level"] = 2;
    player["role"]["control"] = 9;
    player["role"]["extControl"] = 0;
    player["role"]["vipLevel"] = 0;
    // Cards 1 and 5 serve as the pair of one hero type, card 6 is the one that costs 6, and card 7
    // is the NPC card. The cases below refer to these uids, so renumbering here changes their
    // meaning.
    const std::pair<int, int> cards[] = {{1, 500111}, {2, 500211}, {3, 500311}, {4, 500411},
                                         {5, 500112}, {6, 500711}, {7, 600001}};
    for (const auto& [id, proto] : cards) {
      Json::Value c(Json::objectValue);
      c["id"] = id;
      c["cardId"] = proto;
      c["rarity"] = 1;
      c["level"] = 1;
      // Card 1 starts on main site 1 and card 2 on support site 21, so a line-up has existing
      // places to overwrite and a refused one has something to preserve.
      c["fightPos"] = id == 1 ? 1 : id == 2 ? 21 : 0;
      // Integer division picks the leading digit: 600001 gives 6 and a stack of 3, while the
      // 500xxx cards give 5 and no stack.
      c["num"] = proto / 100000 == 6 ? 3 : 0;
      player["card"].append(c);
    }
  }
  void start() {
    devserver::WorldBuilder builder;
    builder.channelAccount("smith", "t", "smith").player("smith", player);
    builder.packageJson("card.json", parse(kCards)).packageJson("role_exp.json", parse(kRoleExp));
    builder.packageJson("assist.json", parse(kAssist)).packageJson("viprole.json", parse(kVip));
    server = std::make_unique<LoopbackServer>(LoopbackServer::builderOptions(builder));
    client = std::make_unique<ZoneClient>(*server);
    client->login("smith", "t");
    ASSERT_FALSE(client->session.empty());
  }
  // Maps card uid to site, with 0 for a card that is not placed. Being an ordered map of plain
  // numbers, the whole state can be compared in one expectation.
  std::map<int, int> sites() {
    std::int64_t role = client->role;
    return server->server().run([role](World& w) {
      std::map<int, int> out;
      for (const auto& [id, card] : w.player(role)->keyed["card"]) out[int(id)] = card["fightPos"].asInt();
      return out;
    });
  }
  // Entries are thirteen card uids, with 0 for an empty place. The position decides the site: the
  // second and fourth entries are sites 2 and 4, and the seventh and eighth are support sites 21
  // and 22.
  Json::Value save(const std::string& entries) {
    return client->post("ChangeFormationServlet", "data={\"type\":1,\"formation\":[" + entries + "]}");
  }

  Json::Value player{Json::objectValue};
  // Declared before client, so the client is destroyed first and never outlives the server it was
  // built on.
  std::unique_ptr<LoopbackServer> server;
  std::unique_ptr<ZoneClient> client;
};

}  // namespace

TEST_F(FormationServlet, ALineupSetsEverySiteAndClearsTheRest) {
  start();
  Json::Value reply = save("0,3,0,4,0,0,1,2,0,0,0,0,0");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  // Card 1 moves from 1 to 21 and card 2 from 21 to 22, so a site given up by one card can be
  // taken by another in the same request. Nobody is left on site 1.
  EXPECT_EQ(sites(), (std::map<int, int>{{1, 21}, {2, 22}, {3, 2}, {4, 4}, {5, 0}, {6, 0}, {7, 0}}));
  std::map<int, int> sent;
  for (const Json::Value& card : reply["card"]) sent[card["id"].asInt()] = card["fightPos"].asInt();
  EXPECT_EQ(sent, (std::map<int, int>{{1, 21}, {2, 22}, {3, 2}, {4, 4}})) << "only the cards that moved";
}

TEST_F(FormationServlet, ARefusedLineupChangesNothing) {
  struct Case {
    const char* what;
    const char* entries;
    int vipLevel;
    bool refused;
  };
  // The four-hero case runs at vip level 1 on purpose: four cards cost 12, which that limit
  // allows, so the number of main heroes is what gets it refused. At vip 0 the control limit of 9
  // would refuse it as well.
  const Case cases[] = {
      {"twelve entries", "1,0,0,0,0,0,0,0,0,0,0,0", 0, true},
      {"nobody at all", "0,0,0,0,0,0,0,0,0,0,0,0,0", 0, true},
      {"nobody on a main site", "0,0,0,0,0,0,1,0,0,0,0,0,0", 0, true},
      {"a uid not owned", "9,0,0,0,0,0,0,0,0,0,0,0,0", 0, true},
      {"an NPC card", "7,0,0,0,0,0,0,0,0,0,0,0,0", 0, true},
      {"one hero twice", "1,1,0,0,0,0,0,0,0,0,0,0,0", 0, true},
      {"one hero type twice", "1,0,0,0,0,0,5,0,0,0,0,0,0", 0, true},
      {"more main heroes than cardnumber", "1,2,3,4,0,0,0,0,0,0,0,0,0", 1, true},
      {"a support site not open", "1,0,0,0,0,0,0,0,2,0,0,0,0", 0, true},
      {"control above the limit", "1,6,3,0,0,0,0,0,0,0,0,0,0", 0, true},
      {"control equal to the limit", "1,2,3,0,0,0,0,0,0,0,0,0,0", 0, false},
      {"the vip level adds control", "1,6,3,0,0,0,0,0,0,0,0,0,0", 1, false},
  };
  for (const Case& c : cases) {
    // Must be set before start(), which hands the record to a new server. Every case thus begins
    // from the same placement.
    player["role"]["vipLevel"] = c.vipLevel;
    start();
    const std::map<int, int> before = sites();
    Json::Value reply = save(c.entries);
    EXPECT_EQ(ZoneClient::code(reply) != 0, c.refused) << c.what << reply.toStyledString();
    if (c.refused) {
      EXPECT_FALSE(reply["errorCode"]["desc"].asString().empty()) << c.what;
      EXPECT_EQ(sites(), before) << c.what;
      EXPECT_FALSE(reply.isMember("card")) << c.what;
    }
    // The client goes before its server. Leaving both to the next start() would replace the server
    // while the old client still referred to it.
    client.reset();
    server.reset();
  }
}
