// Every servlet the client names and every channel message of the login road has a route on the server, or is
// listed here with the reason it has none yet.
#include "Classes/base/GameNames.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using devserver::LogQuery;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Routed now, with a body the client sends.
const std::map<std::string, std::string> kRouted = {
    {"CheckLoginServlet", ""},
    {"GetResourceServlet", "chartName=server_list"},
    {"PlatLoginServlet", "uid=demo&token=demo-token"},
    {"NoticeServlet", "data={}"},
    {"PVEServlet", "data={\"type\":1}"},
    {"RoleBaseServlet", "data={\"type\":2,\"name\":\"a,group1\"}"},
    {"CompeteServlet", "data={\"type\":4}"},
    {"TaskServlet", "data={\"type\":1}"},
    {"VipServlet", "data={\"type\":1}"},
    {"UseItemServlet", "data={\"id\":100094,\"num\":1,\"userName\":\"Ardan\"}"},
    {"EnhancedEquipmentServlet", "data={\"type\":2, \"equipId\":1}"},
    {"SellServlet", "data={\"type\":2,\"id\":3}"},
    {"MoveEquipServlet", "data={\"equipId\":1,\"cardId\":1,\"pos\":1}"},
    {"CompositeEquipServlet", "data={\"compositeId\":200004,\"equips\":[3]}\n"},
    {"RecipeDebrisServlet", "data={\"type\":1,\"recipeDebrisId\":200004}"},
    {"ChangeFormationServlet", "data={\"type\":1,\"formation\":[1,2,3,0,0,0,4,0,0,0,0,0,0]}"},
    {"UpgradeCardServlet", "data={\"upgradeCards\":[5,6],\"nums\":[1,1]}"},
    {"CompositeCardServlet", "data={\"cards\":[1,0,0],\"item\":1}"},
    {"BuySkinServlet", "data={\"skinId\":800202}"},
    {"MoveSkinServlet", "data={\"skinId\":5}"},
    {"PublicServlet", "data={\"type\":1}"},
    {"GiftCodeServlet", "data={\"code\":\"VALEMOOR2024\"}"},
    {"EnterGameServlet", ""},
    {"BuyServlet", "data={\"id\":3,\"num\":1}"},
    {"ActivityServlet", "data={\"type\":1}"},
    {"GachaServlet", "data={\"type\":1,\"id\":-1}"},
    {"FBPrizeListServlet", "data={}"},
    {"FBInviteServlet", "data={\"inviters\":[\"Aster\"]}"},
    {"FBGetPrizeServlet", "data={\"prize_id\":1}"},
};

// Further body types of routed servlets, each a route of its own.
const std::pair<const char*, const char*> kMoreBodies[] = {
    {"PVEServlet", "data={\"type\":2,\"mapId\":101,\"orderId\":11}"},
    {"PVEServlet", "data={\"type\":5,\"mapId\":101,\"orderId\":12}"},
    {"PVEServlet", "data={\"type\":3}"},
    {"PVEServlet", "data={\"type\":6,\"regionId\":1}"},
    {"RoleBaseServlet", "data={\"type\":3}"},
    {"TaskServlet", "data={\"type\":2,\"id\":1}"},
    {"TaskServlet", "data={\"type\":3}"},
    {"RoleBaseServlet", "data={\"type\":10}"},
    {"RoleBaseServlet", "data={\"type\":12}"},
    {"VipServlet", "data={\"type\":2,\"id\":1}"},
    {"VipServlet", "data={\"type\":3,\"id\":42}"},
    {"ActivityServlet", "data={\"type\":2}"},
    {"ActivityServlet", "data={\"type\":3}"},
    {"ActivityServlet", "data={\"type\":4}"},
    {"RoleBaseServlet", "data={\"type\":6,\"id\":1}"},
    {"RoleBaseServlet", "data={\"type\":7}"},
    {"GachaServlet", "data={\"type\":3,\"id\":1}"},
    {"GachaServlet", "data={\"type\":4,\"id\":1}"},
    {"RoleBaseServlet", "data={\"type\":13}"},
    {"RoleBaseServlet", "data={\"type\":11}"},
    {"NoticeServlet", "data={\"type\":1,\"noticeId\":1}"},
    {"RecipeDebrisServlet", "data={\"type\":5,\"roleId\":2}"},
};

// Defined by the client but never sent.
const std::set<std::string> kNeverSent = {"LoginServlet", "GetServerBaseInfoServlet?", "GetGameBaseInfoServlet?",
                                          "RechargeServlet"};

// Routed with the subsystem that sends them (5 heroes and equipment, 6 game modes, 7 social, 8 shop).
const std::map<std::string, int> kLater = {
};

// The channel messages of the login road, the hub, the battle result, the handbooks, the world boss, the
// combat-power rankings, the tower, the friends and the chats.
const char* const kRoutedMessages[] = {
    "CSQ_GetGameBaseInfo", "CSQ_GetGameResource", "CSQ_EnterGame",    "CSQ_SocialSync",   "CSQ_GetPlayerDetail",
    "CSQ_SocialFollow",    "CSQ_GetHandbook",     "CSQ_GetEquipbook", "CSQ_BossBaseSync", "CSQ_BossFightInfo",
    "CSQ_BossFight",       "CSQ_BossWarPower",    "CSQ_RoleTopSync",  "CSQ_CardTopSync",  "CSQ_EnterTower",
    "CSQ_TowerFight",      "CSQ_InitTower",       "CSQ_TowerReset",   "CSQ_TowerRevival", "CSQ_TowerGetPrize",
    "CSQ_SocialUnfollow",  "CSQ_SocialUnfan",     "CSQ_SocialFight",  "CSQ_GetRoleInfo",  "CSQ_SearchPlayer",
    "CSQ_ServerGacha",
    "CSQ_SendMessage",     "CSQ_WorldChatIn",     "CSQ_WorldChatSend", "CSQ_WorldChatOut",
};

}  // namespace

// Compares the client's list of servlet names with the three lists above in both directions. It
// needs no server; whether the routed ones really answer is the next test's part.
TEST(RouteCrossCheck, EveryClientServletIsRoutedOrListed) {
  std::set<std::string> seen;
  for (const char* name : servlet::kAll) {
    // The sum must be exactly 1. With 0 the client has a servlet that nobody has accounted for;
    // with 2 a name was moved to another list without leaving the old one.
    int lists = int(kRouted.count(name)) + int(kNeverSent.count(name)) + int(kLater.count(name));
    EXPECT_EQ(lists, 1) << name;
    seen.insert(name);
  }
  // The reverse check: a name that the client no longer has, or a misspelt one, would otherwise
  // stay in kRouted unnoticed.
  for (const auto& [name, body] : kRouted) EXPECT_TRUE(seen.count(name)) << name << " is not a client servlet";
}

// Sends one request for each routed servlet, then the further bodies, and looks just at what the
// log calls unhandled. Replies are not examined, so a request may be refused by the game rules and
// still pass; what counts is that a route took it.
TEST(RouteCrossCheck, RoutedServletsAreHandled) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  // Must come before the loop: the map is walked in name order, so ActivityServlet would otherwise
  // go out ahead of PlatLoginServlet. The loop later logs the same account in once more.
  client.login("demo", "demo-token");
  for (const auto& [name, body] : kRouted) {
    // This servlet is asked through the gate, where the others go through the client's own get and
    // post.
    if (name == "GetResourceServlet") {
      client.gate(body);
    } else if (body.empty()) {
      // An empty body in the table stands for a GET.
      client.get(name);
    } else {
      client.post(name, body);
    }
  }
  // Sent from an array because servlet names repeat here, and a map keeps a single body for a
  // name.
  for (const auto& [name, body] : kMoreBodies) client.post(name, body);
  // The full log is printed on failure, which shows the request that found no route.
  EXPECT_TRUE(server.log().unhandled().empty()) << server.log().text();
}

// The socket side of the same check: log in over HTTP, open the channel with that session, then
// send the listed messages one by one. As above, an error in a reply does not fail the test, but a
// message without a handler does.
TEST(RouteCrossCheck, RoutedMessagesAreHandled) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  client.login("demo", "demo-token");
  ZoneSocket socket(server);
  // Checked here because a refused init would leave the messages below without a logged-in player.
  EXPECT_FALSE(socket.init(client.session).isMember("error"));
  std::int64_t id = 1;
  for (const char* type : kRoutedMessages) {
    Json::Value data(Json::objectValue);
    // Goes with every message in the loop for simplicity of the table, which holds types and no
    // bodies.
    data["chartName"] = "r_mall";
    // The id is raised before use, so the messages carry 2, 3, 4 and so on, and no two share one.
    socket.request(type, ++id, data);
  }
  Json::Value delivered(Json::objectValue);
  delivered["message_ids"] = Json::Value(Json::arrayValue);
  // Sent with id 0 and without waiting for a reply, unlike the requests above.
  socket.probe.sendMessage("CSF_Message", 0, delivered);
  // With no reply to wait for, the log entry is the sign that the message has arrived. Without
  // this wait the check below could run too early and pass before the server had seen it.
  EXPECT_TRUE(server.log().waitFor(LogQuery::forSocket("CSF_Message"), std::chrono::seconds(5)));
  EXPECT_TRUE(server.log().unhandled().empty()) << server.log().text();
}
