// The social messages: another player's lineup with its prices and refusals, follows that make friends and
// reach the followed player, the sync, removals, declined requests, friendly fights, the search, and what a
// restart keeps.
#include "tests/devserver/ScratchDir.h"
#include "tests/devserver/zone/ZoneClient.h"

#include "devserver/PlayerState.h"
#include "devserver/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Joins an HTTP login and a zone channel into one player, so that a test can let two players act
// on each other and see both the replies and the pushes. A relation has a status: 0 for none, 2
// for a follow in one direction, 3 for friends. Requests go through send or sync, which number
// them from the player's own counter, and what the channel does not show is read or prepared in
// the server's world. The constructor logs in before it opens the channel, because the channel's
// first message needs the session.
struct Player {
  Player(LoopbackServer& server, const std::string& uid) : client(server) {
    client.login(uid, uid + "-token");
    socket = std::make_unique<ZoneSocket>(server);
    EXPECT_FALSE(socket->init(client.session).isMember("error"));
  }
  // The counter is raised before use, so no two requests of a player share a number. A negative
  // lookType leaves "type" out, for the messages that have none; 0 is a real value, the free look
  // at a friend.
  Json::Value send(const char* type, std::int64_t target, int lookType = -1) {
    Json::Value data(Json::objectValue);
    data["player_id"] = Json::Int64(target);
    if (lookType >= 0) data["type"] = lookType;
    return socket->request(type, ++id, data);
  }
  ZoneClient client;
  // Held by pointer because it is created in the constructor's body, after the login.
  std::unique_ptr<ZoneSocket> socket;
  std::int64_t id = 1;
};

// Both players are connected from the start, so a push to either has an open channel to arrive on.
// The server comes first because the players are built from it.
struct SocialMessages : ::testing::Test {
  LoopbackServer server{devserver_test::demoWorldOptions()};
  Player demo{server, "demo"};
  Player veteran{server, "veteran"};

  std::int64_t coin(std::int64_t role) {
    return server.server().run([&](World& w) { return w.player(role)->roleInt("coin"); });
  }
};

// Reads the channel's "error" object, not the "errorCode" of the HTTP replies. A reply without an
// error gives 0, as a missing member reads as null and null as 0.
int code(const Json::Value& reply) { return reply["error"]["code"].asInt(); }

}  // namespace

TEST_F(SocialMessages, ALookIsRefusedForStrangersForFreeAndWithoutTheGems) {
  // Code 100 means that no such role exists, code 101 that it exists but is no friend.
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", 999999, 1)), 100);
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", demo.client.role, 0)), 101);
  std::int64_t me = veteran.client.role;
  // One gem below the price of 5, so the refusal must come from the balance, and the next check
  // shows that nothing was taken.
  server.server().run([&](World& w) { w.player(me)->role["coin"] = 4; });
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", demo.client.role, 1)), 3);
  EXPECT_EQ(coin(me), 4);
  // Look type 2 is refused with a code of its own, although the role is the same as before.
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", demo.client.role, 2)), 4);
}

TEST_F(SocialMessages, APaidLookSpendsTheGemsAndAnswersTheSitedCardsWithTheirEquipment) {
  std::int64_t me = veteran.client.role;
  // The balance is read first, so the test depends on the price alone and not on the seed's
  // amount.
  const std::int64_t before = coin(me);
  Json::Value reply = veteran.send("CSQ_GetPlayerDetail", demo.client.role, 1);
  ASSERT_FALSE(reply.isMember("error")) << reply.toStyledString();
  EXPECT_EQ(coin(me), before - 5);
  const Json::Value& data = reply["data"];
  EXPECT_EQ(data["coin"].asInt64(), before - 5);
  ASSERT_TRUE(data["cards"].isArray());
  ASSERT_FALSE(data["cards"].empty());
  for (const Json::Value& card : data["cards"]) {
    int site = card["fight_pos"].asInt();
    // Two ranges of sites are allowed: 1 to 6 for the main lineup and 21 to 27 for the support
    // heroes. A card outside both is not in the lineup and must not be sent.
    EXPECT_TRUE((site >= 1 && site <= 6) || (site >= 21 && site <= 27)) << site;
    EXPECT_TRUE(card["equips"].isArray());
  }
}

TEST_F(SocialMessages, FollowingBackMakesFriendsAndTheFollowedPlayerHearsOfIt) {
  Json::Value first = veteran.send("CSQ_SocialFollow", demo.client.role);
  ASSERT_FALSE(first.isMember("error")) << first.toStyledString();
  EXPECT_EQ(first["data"]["player"]["status"].asInt(), 2);
  EXPECT_EQ(first["data"]["player"]["player_id"].asInt64(), demo.client.role);
  bool heard = false;
  // A follow pushes more than one kind of frame, so others may come before the one looked for. The
  // bound of five ends the search when it does not come.
  for (int i = 0; i < 5 && !heard; ++i) {
    std::optional<Json::Value> frame = demo.socket->probe.readJson();
    heard = frame && (*frame)["type"] == "CSN_SocialFan";
  }
  EXPECT_TRUE(heard);
  // The lock applies to the step that would make the two friends; the veteran's one-sided follow
  // of the same low-level role went through.
  Json::Value locked = demo.send("CSQ_SocialFollow", veteran.client.role);
  EXPECT_EQ(code(locked), 6) << "friends open at level 9, the demo role is at 5";
  EXPECT_EQ(locked["error"]["desc"].asString(), "9级开放好友") << "the lock's own tip";
  std::int64_t id = demo.client.role;
  // Lifts the level in the world and not by play, after which the very same request succeeds.
  server->run([&](devserver::World& w) { w.player(id)->role["level"] = 9; });
  Json::Value back = demo.send("CSQ_SocialFollow", veteran.client.role);
  EXPECT_EQ(back["data"]["player"]["status"].asInt(), 3);
  // The free look, refused with 101 between strangers, is now open because the follows go both
  // ways.
  Json::Value look = veteran.send("CSQ_GetPlayerDetail", demo.client.role, 0);
  EXPECT_FALSE(look.isMember("error")) << look.toStyledString();
  EXPECT_EQ(code(veteran.send("CSQ_SocialFollow", 999999)), 100);
}

namespace {

// Roles of the demo world in three relations to the veteran: the first is a friend, the second
// only follows the veteran, the third has no tie at all.
constexpr std::int64_t kAlly = 90011;
constexpr std::int64_t kRival = 90012;
constexpr std::int64_t kStranger = 90013;

// Returns only the "data" part, which is null when the server answers with an error. Callers that
// keep a pointer from rowOf must first store this result in a variable.
Json::Value sync(Player& p) {
  Json::Value data(Json::objectValue);
  data["sessionId"] = p.client.session;
  return p.socket->request("CSQ_SocialSync", ++p.id, data)["data"];
}

// The pointer leads into the rows passed in and is null when none matches. Messages are searched
// by "from_id", friends by the default key.
const Json::Value* rowOf(const Json::Value& rows, std::int64_t id, const char* key = "player_id") {
  for (const Json::Value& r : rows)
    if (r[key].asInt64() == id) return &r;
  return nullptr;
}

}  // namespace

TEST_F(SocialMessages, TheVeteransSyncHoldsItsFriendItsRequestAndTheirMessagesUntilAcknowledged) {
  Json::Value data = sync(veteran);
  const Json::Value* ally = rowOf(data["friends"], kAlly);
  ASSERT_NE(ally, nullptr) << data.toStyledString();
  EXPECT_EQ((*ally)["status"].asInt(), 3);
  EXPECT_EQ((*ally)["name"].asString(), "Ally");
  EXPECT_EQ(rowOf(data["friends"], kRival), nullptr) << "the rival asks; the veteran does not follow it";
  EXPECT_EQ(data["fight_num"].asInt(), 5);
  EXPECT_GT(data["daily_value"].asInt64(), 0);
  EXPECT_GT(data["social_version"].asInt64(), 0);
  // One message from each of the two: a text of type 0 from the friend and a request of type 1
  // from the rival. They are looked up by sender, so their order does not matter.
  ASSERT_EQ(data["messages"].size(), 2u);
  const Json::Value* text = rowOf(data["messages"], kAlly, "from_id");
  const Json::Value* request = rowOf(data["messages"], kRival, "from_id");
  ASSERT_TRUE(text && request);
  EXPECT_EQ((*text)["type"].asInt(), 0);
  EXPECT_FALSE((*text)["text"].asString().empty());
  EXPECT_EQ((*text)["from"]["status"].asInt(), 3);
  EXPECT_EQ((*request)["type"].asInt(), 1);
  EXPECT_EQ((*request)["from"]["status"].asInt(), 2);
  EXPECT_NE((*text)["message_id"].asInt64(), (*request)["message_id"].asInt64());

  Json::Value ack(Json::objectValue);
  ack["message_ids"].append((*text)["message_id"]);
  // A wrong entry must neither spoil the valid id beside it nor remove another message.
  ack["message_ids"].append("not an id");
  // An acknowledgement gets no reply, so nothing is awaited here; the next sync on the same
  // channel shows its effect.
  veteran.socket->probe.sendMessage("CSF_Message", 0, ack);
  Json::Value again = sync(veteran);
  ASSERT_EQ(again["messages"].size(), 1u) << "only the acknowledged message is gone";
  EXPECT_EQ(again["messages"][0]["from_id"].asInt64(), kRival);
  EXPECT_TRUE(rowOf(again["friends"], kAlly)) << "the seeded relations are made once";
}

TEST_F(SocialMessages, AFollowAsksTheTargetAndAFollowBackMakesFriendsOnBothSides) {
  // Taken before the follow, so that the version in the push can be shown to have grown.
  std::int64_t before = sync(demo)["social_version"].asInt64();
  veteran.send("CSQ_SocialFollow", demo.client.role);
  EXPECT_TRUE(demo.socket->pushOf("CSN_SocialFan")["data"]["social_version"].asInt64() > before);
  Json::Value asked = demo.socket->pushOf("CSN_Message");
  ASSERT_EQ(asked["data"]["messages"].size(), 1u);
  // The followed player learns of it as a request of type 1, with status 2 as long as the follow
  // is not returned.
  EXPECT_EQ(asked["data"]["messages"][0]["type"].asInt(), 1);
  EXPECT_EQ(asked["data"]["messages"][0]["from"]["status"].asInt(), 2);
  std::int64_t id = demo.client.role;
  server->run([&](devserver::World& w) { w.player(id)->role["level"] = 9; });  // friends open at level 9
  Json::Value back = demo.send("CSQ_SocialFollow", veteran.client.role);
  EXPECT_EQ(back["data"]["player"]["status"].asInt(), 3);
  Json::Value accepted = veteran.socket->pushOf("CSN_Message");
  // The first follower is told as well: the message about the return already carries status 3.
  EXPECT_EQ(accepted["data"]["messages"][0]["from"]["status"].asInt(), 3);
  EXPECT_TRUE(rowOf(sync(demo)["friends"], veteran.client.role));
}

TEST_F(SocialMessages, AnUnfollowEndsTheFriendshipAndTheOtherSideIsToldEvenOffline) {
  sync(veteran);
  Json::Value reply = veteran.send("CSQ_SocialUnfollow", kAlly);
  ASSERT_FALSE(reply.isMember("error")) << reply.toStyledString();
  EXPECT_EQ(reply["type"].asString(), "CSA_SocialUnfollow");
  EXPECT_FALSE(rowOf(sync(veteran)["friends"], kAlly));
  const std::int64_t me = veteran.client.role;
  // The ally has no channel to listen on, so its inbox is read in the world. A message of type 2
  // from the veteran is the notice of the removal.
  Json::Value told = server.server().run([&](World& w) {
    for (const Json::Value& m : w.player(kAlly)->social.inbox)
      if (m["type"].asInt() == 2 && m["from_id"].asInt64() == me) return m;
    return Json::Value();
  });
  EXPECT_FALSE(told.isNull()) << "the ally has no socket: the removal waits for its next sync";
  // The end of the friendship also ends the free look: the ally is now refused like a stranger.
  EXPECT_EQ(code(veteran.send("CSQ_GetPlayerDetail", kAlly, 0)), 101);
}

TEST_F(SocialMessages, DecliningARequestDropsItAndIsAnsweredAsIgnore) {
  sync(veteran);
  Json::Value reply = veteran.send("CSQ_SocialUnfan", kRival);
  ASSERT_FALSE(reply.isMember("error")) << reply.toStyledString();
  // The reply bears another name than the request: with no friendship to end, removing a fan
  // counts as ignoring the request.
  EXPECT_EQ(reply["type"].asString(), "CSA_SocialIgnore");
  EXPECT_TRUE(reply["data"]["social_version"].isInt64());
  EXPECT_FALSE(rowOf(sync(veteran)["messages"], kRival, "from_id"));
  const std::int64_t me = veteran.client.role;
  // Declining does more than hide the message: the rival's own follow of the veteran is gone too.
  EXPECT_FALSE(server.server().run([&](World& w) { return w.player(kRival)->follows.count(me) != 0; }));
}

TEST_F(SocialMessages, AFriendlyFightSpendsOneOfTheDaysFightsOncePerFriend) {
  sync(veteran);
  Json::Value fight = veteran.send("CSQ_SocialFight", kAlly);
  ASSERT_FALSE(fight.isMember("error")) << fight.toStyledString();
  EXPECT_EQ(fight["data"]["fight_num"].asInt(), 4);
  EXPECT_EQ(fight["data"]["fightMsg"]["reason"].asInt(), 10);
  EXPECT_TRUE(fight["data"]["fightMsg"]["fightRole"].isArray());
  // Kept in a variable because the pointer found below leads into it.
  const Json::Value after = sync(veteran);
  const Json::Value* ally = rowOf(after["friends"], kAlly);
  ASSERT_TRUE(ally);
  // The friend's row stores the day of the last fight. Equal to the current day value, it means
  // that this friend has been fought today.
  EXPECT_EQ((*ally)["fight_day"].asInt64(), after["daily_value"].asInt64());
  struct Refusal {
    std::int64_t target;
    int code;
  } refusals[] = {{kAlly, 102}, {kStranger, 101}, {999999, 100}};
  // The codes tell the reasons apart: already fought today, not a friend, no such role. Four
  // fights are still left, so the daily number is not the cause.
  for (const Refusal& r : refusals) EXPECT_EQ(code(veteran.send("CSQ_SocialFight", r.target)), r.code) << r.target;
  const std::int64_t me = veteran.client.role;
  server.server().run([&](World& w) {
    // Forgets the fight with this friend. Otherwise the request would stop at 102 and never show
    // the code for no fights left.
    w.player(me)->social.fightDays.clear();
    w.player(me)->social.fightsLeft = 0;
  });
  EXPECT_EQ(code(veteran.send("CSQ_SocialFight", kAlly)), 103);
}

TEST_F(SocialMessages, ALineupCarriesTheClientsKeysWithTheMainSitesFirst) {
  sync(veteran);
  Json::Value cards = veteran.send("CSQ_GetPlayerDetail", kAlly, 0)["data"]["cards"];
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_DOUBLE_EQ(cards[0]["imrp"].asDouble(), 0.376);
  EXPECT_DOUBLE_EQ(cards[1]["iarp"].asDouble(), 0.0426);
  // The keys count by their exact case: the values checked above are under the lowercase spelling,
  // and these two must not appear beside them.
  for (const char* stale : {"iarP", "imrP"}) EXPECT_FALSE(cards[0].isMember(stale)) << stale;
  // A paid look, since the demo role is no friend of the veteran and type 0 would be refused.
  Json::Value own = demo.send("CSQ_GetPlayerDetail", veteran.client.role, 1)["data"]["cards"];
  ASSERT_GE(own.size(), 4u) << "the veteran has a support hero";
  for (Json::ArrayIndex i = 0; i < own.size(); ++i) {
    const int site = own[i]["fight_pos"].asInt();
    // Compares two truths, so it checks both ways: the first three cards must be on main sites,
    // and each later one must not be.
    EXPECT_EQ(i < 3, site >= 1 && site <= 6) << i;
  }
}

TEST_F(SocialMessages, TheSearchFindsRolesByLevelOrNamePrefixAPageAtATime) {
  auto search = [&](Json::Value data) { return veteran.socket->request("CSQ_SearchPlayer", ++veteran.id, data); };
  Json::Value byLevel(Json::objectValue);
  byLevel["level"] = 20;
  byLevel["count"] = 5;
  Json::Value found = search(byLevel)["data"]["players"];
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["player_id"].asInt64(), kStranger);
  EXPECT_EQ(found[0]["status"].asInt(), 0);
  Json::Value byName(Json::objectValue);
  // No count is given here, and both matches still come back in one page.
  byName["name"] = "A";
  found = search(byName)["data"]["players"];
  ASSERT_EQ(found.size(), 2u) << "Astrid and Ally";
  // The offset skips the first match, Astrid, so only Ally is left although the page has room for
  // five.
  byName["offset"] = 1;
  byName["count"] = 5;
  found = search(byName)["data"]["players"];
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["player_id"].asInt64(), kAlly);
  EXPECT_EQ(found[0]["status"].asInt(), 3) << "the seeded friend";
  // In turn: neither a level nor a name, a page that is too large, and a negative offset.
  for (const char* bad : {R"({"count": 5})", R"({"level": 20, "count": 500})", R"({"name": "A", "offset": -1})"})
    EXPECT_EQ(code(search(ZoneClient::parse(bad).value())), 1) << bad;
}

TEST_F(SocialMessages, RoleInfoNamesTheRoleAndTheTowerLendersAreRolesOfTheWorld) {
  Json::Value info = veteran.send("CSQ_GetRoleInfo", 90001);
  EXPECT_EQ(info["data"]["roleName"].asString(), "Astrid");
  EXPECT_EQ(info["data"]["level"].asInt(), 19);
  EXPECT_EQ(code(veteran.send("CSQ_GetRoleInfo", 999999)), 100);
  // The follow succeeds only for a role that exists in the world, where an unknown id would give
  // 100.
  Json::Value follow = veteran.send("CSQ_SocialFollow", 90002);
  EXPECT_FALSE(follow.isMember("error")) << follow.toStyledString();
}

TEST(SocialPersistence, TheWorldsRolesRelationsAndMessageIdsOutliveARestart) {
  devserver_test::ScratchDir dir;
  devserver::ServerOptions options = devserver_test::demoWorldOptions();
  // Both servers share these options and so the same directory, which is all that passes from one
  // to the other.
  options.stateDir = dir.path();
  std::vector<std::int64_t> before;
  {
    // The inner block ends the first server before the second starts on the same directory. Only
    // the message ids are carried out of it.
    LoopbackServer server(options);
    Player veteran(server, "veteran");
    const Json::Value first = sync(veteran);
    for (const Json::Value& m : first["messages"]) before.push_back(m["message_id"].asInt64());
    ASSERT_EQ(before.size(), 2u);
  }
  LoopbackServer again(options);
  Player veteran(again, "veteran");
  Player demo(again, "demo");
  std::int64_t id = demo.client.role;
  again.server().run([&](devserver::World& w) { w.player(id)->role["level"] = 9; });  // friends open at level 9
  // Makes one new message after the restart, whose id can be compared with the kept ones.
  demo.send("CSQ_SocialFollow", veteran.client.role);
  Json::Value data = sync(veteran);
  EXPECT_TRUE(rowOf(data["friends"], kAlly)) << "the relation was kept, not made again";
  ASSERT_EQ(data["messages"].size(), 3u) << "two kept, one new";
  const std::int64_t fresh = data["messages"][2]["message_id"].asInt64();
  // The new id must lie above the old ones. If the numbering began again after a restart, a new
  // message could take the id of a kept one, and an acknowledgement could no longer tell them
  // apart.
  for (std::int64_t old : before) EXPECT_GT(fresh, old);
}
