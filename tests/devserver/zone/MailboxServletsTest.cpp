// The mailbox's servlets and the Facebook invites on the demo world's veteran role, whose file brings a plunder
// report from Rival (notice 11), a mail with 100 gems, 5000 gold and items (12) and a mail already taken (13).
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

namespace {

struct MailboxServlets : ::testing::Test {
  void SetUp() override { ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0); }

  Json::Value claim(int id) {
    return client.post("NoticeServlet", R"(data={"type":1,"noticeId":)" + std::to_string(id) + "}");
  }
  // The field is called roleId, but it carries the id of the plunder report, not that of a role.
  Json::Value revenge(int id) {
    return client.post("RecipeDebrisServlet", R"(data={"type":5,"roleId":)" + std::to_string(id) + "}");
  }
  // Runs read on the logged-in role inside the world and hands back its result. T can't be deduced
  // from a lambda, so callers have to name it. It should be a value, not a pointer into the
  // player, since the role can change once the call is over.
  template <class T>
  T onRole(std::function<T(devserver::PlayerState&)> read) {
    std::int64_t id = client.role;
    return server.server().run([&](devserver::World& w) { return read(*w.player(id)); });
  }
  std::int64_t roleInt(const char* key) {
    return onRole<std::int64_t>([key](devserver::PlayerState& p) { return p.roleInt(key); });
  }
  // A quest that has never counted has no entry and reads as 0, so tests can compare without first
  // checking whether it exists.
  int questCount(int quest) {
    return onRole<int>([quest](devserver::PlayerState& p) {
      auto it = p.questCounts.find(quest);
      return it == p.questCounts.end() ? 0 : it->second;
    });
  }
  // The pointer leads into reply and is valid only as long as that reply lives unchanged. A notice
  // that isn't in the reply gives nullptr.
  static const Json::Value* noticeIn(const Json::Value& reply, int id) {
    for (const Json::Value& n : reply["roleNotices"])
      if (n["id"].asInt() == id) return &n;
    return nullptr;
  }

  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
};

constexpr int kMailQuest = 8;  // "32;mail"

}  // namespace

TEST_F(MailboxServlets, AClaimGivesTheMailsGemsGoldAndItemsOnceAndLeavesItTaken) {
  // Both balances are read before the claim, so the checks compare differences and don't depend on
  // what the role's file holds.
  const std::int64_t gems = roleInt("coin");
  const std::int64_t gold = roleInt("gold");
  Json::Value reply = claim(12);
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(reply["drop"]["coin"].asInt(), 100);
  EXPECT_EQ(reply["drop"]["gold"].asInt(), 5000);
  ASSERT_EQ(reply["drop"]["drop"].size(), 2u);
  EXPECT_EQ(reply["drop"]["drop"][0]["id"].asInt(), 100001);
  EXPECT_EQ(reply["drop"]["drop"][0]["num"].asInt(), 2);
  EXPECT_EQ(roleInt("coin"), gems + 100);
  EXPECT_EQ(roleInt("gold"), gold + 5000);
  const Json::Value* mail = noticeIn(reply, 12);
  ASSERT_NE(mail, nullptr) << "the mail comes back";
  EXPECT_EQ((*mail)["type"].asInt(), 101);
  EXPECT_EQ((*mail)["status"].asInt(), 0);
  // The mail stays in the box after the claim, but with status 0 and these three fields emptied.
  for (const char* key : {"parm3", "parm4", "parm5"}) EXPECT_EQ((*mail)[key].asString(), "") << key;
  EXPECT_EQ(questCount(kMailQuest), 1) << "the mail quest counts";

  // The repeat must change nothing: the checks after it expect the same gems and the same quest
  // count as after the first claim.
  EXPECT_NE(ZoneClient::code(claim(12)), 0) << "taken";
  EXPECT_EQ(roleInt("coin"), gems + 100);
  EXPECT_EQ(questCount(kMailQuest), 1);
}

TEST_F(MailboxServlets, AClaimOfATakenForeignUnknownOrNonMailNoticeIsRefused) {
  const int cases[] = {13, 1, 999, 11};  // taken, the demo role's mail, none, a report
  for (int id : cases) {
    Json::Value reply = claim(id);
    EXPECT_NE(ZoneClient::code(reply), 0) << id;
    EXPECT_FALSE(reply.isMember("drop")) << id;
  }
  // Notice 12 could be claimed, so it is the id written as a string that gets this request
  // refused.
  EXPECT_NE(ZoneClient::code(client.post("NoticeServlet", R"(data={"type":1,"noticeId":"12"})")), 0);
  // One check after the whole series is enough: if any refused claim had counted, the quest would
  // no longer be at 0.
  EXPECT_EQ(questCount(kMailQuest), 0);
}

TEST_F(MailboxServlets, ARevengeFightsTheReportsAttackerForOnePoint) {
  const std::int64_t points = roleInt("pkPoint");
  Json::Value reply = revenge(11);
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_TRUE(reply["fightMsg"].isObject());
  EXPECT_TRUE(reply["drop"].isObject());
  EXPECT_EQ(roleInt("pkPoint"), points - 1);
  EXPECT_EQ(ZoneClient::code(revenge(12)), 1) << "a mail names no attacker";
  EXPECT_EQ(ZoneClient::code(revenge(999)), 1);
}

TEST_F(MailboxServlets, ARevengeWithoutPointsIsRefusedWith18) {
  std::int64_t id = client.role;
  // The points are taken away directly in the world. Report 11 works in the test above, so only
  // the missing points can cause the 18.
  server.server().run([id](devserver::World& w) { w.player(id)->role["pkPoint"] = 0; });
  Json::Value reply = revenge(11);
  EXPECT_EQ(ZoneClient::code(reply), 18);
  EXPECT_FALSE(reply.isMember("fightMsg"));
}

TEST_F(MailboxServlets, ThePrizeListHoldsFiveTiersAndTheInvitedNames) {
  Json::Value reply = client.post("FBPrizeListServlet", "data={}");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(reply["inviters"].size(), 0u);
  ASSERT_EQ(reply["prizes"].size(), 5u);
  const int needs[] = {1, 5, 10, 20, 30};
  for (int t = 0; t < 5; ++t) {
    // Prize ids count from 1 while the array counts from 0.
    EXPECT_EQ(reply["prizes"][t]["prize_id"].asInt(), t + 1);
    EXPECT_EQ(reply["prizes"][t]["need"].asInt(), needs[t]);
    EXPECT_EQ(reply["prizes"][t]["is_get"].asInt(), 0);
  }
}

TEST_F(MailboxServlets, InvitedNamesAreKeptOnceAndBadOnesSkipped) {
  // Of the five entries two are kept. The repeated name, the empty one and the number are skipped
  // without failing the request.
  Json::Value reply = client.post("FBInviteServlet", R"(data={"inviters":["Aster","Aster","",7,"Brin \"the bold\""]})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  // Brin is reported again in a second request and still appears once. The list keeps the order in
  // which the names first came: Aster, Brin, Cato.
  client.post("FBInviteServlet", R"(data={"inviters":["Brin \"the bold\"","Cato"]})");
  std::vector<std::string> names =
      onRole<std::vector<std::string>>([](devserver::PlayerState& p) { return p.fbInviters; });
  EXPECT_EQ(names, (std::vector<std::string>{"Aster", "Brin \"the bold\"", "Cato"}));
  std::string many = "data={\"inviters\":[";
  // Builds 51 different names, n0 to n50, so that neither duplicates nor empty names can bring the
  // number down. Unlike a single bad name, too many names refuse the whole request.
  for (int i = 0; i < 51; ++i) many += (i ? ",\"n" : "\"n") + std::to_string(i) + "\"";
  EXPECT_EQ(ZoneClient::code(client.post("FBInviteServlet", many + "]}")), 1) << "more than a request may report";
  EXPECT_EQ(ZoneClient::code(client.post("FBInviteServlet", "data={}")), 1);
}

TEST_F(MailboxServlets, APrizeIsGivenOnceItsTierIsReached) {
  // The three refusals in this test differ: 20 for a tier not yet reached, 9 for a prize already
  // taken and 1 for an id outside the five tiers.
  EXPECT_EQ(ZoneClient::code(client.post("FBGetPrizeServlet", R"(data={"prize_id":1})")), 20) << "nobody invited";
  client.post("FBInviteServlet", R"(data={"inviters":["Aster"]})");
  const std::int64_t gems = roleInt("coin");
  Json::Value reply = client.post("FBGetPrizeServlet", R"(data={"prize_id":1})");
  ASSERT_EQ(ZoneClient::code(reply), 0) << reply.toStyledString();
  EXPECT_EQ(reply["drop"]["coin"].asInt(), 20);
  EXPECT_EQ(roleInt("coin"), gems + 20);
  EXPECT_EQ(reply["prizes"][0]["is_get"].asInt(), 1);
  EXPECT_EQ(ZoneClient::code(client.post("FBGetPrizeServlet", R"(data={"prize_id":1})")), 9) << "claimed";
  // One name is invited so far and tier 2 needs 5.
  EXPECT_EQ(ZoneClient::code(client.post("FBGetPrizeServlet", R"(data={"prize_id":2})")), 20);
  EXPECT_EQ(ZoneClient::code(client.post("FBGetPrizeServlet", R"(data={"prize_id":6})")), 1);
  // The refused requests after the first prize must not have added any gems.
  EXPECT_EQ(roleInt("coin"), gems + 20);
}
