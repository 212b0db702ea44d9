// The control route a channel's stand-in reports a paid recharge through: only with the token, and the role's
// state changes as the server's rules say, pushed to its socket.
#include "devserver/ControlRoutes.h"
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

using devserver::ControlRoutes;
using devserver::World;
using devserver_test::HttpProbe;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

constexpr const char* kToken = "test-control-token";

// A recharge comes in over HTTP with the control token, changes the role inside the server and is
// pushed to the role's socket. The tests therefore hold all three: the route installed before the
// first request, a login, and a socket joined with its session.
struct ControlRoute : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(ControlRoutes::install(server.server(), kToken));
    ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
    ASSERT_FALSE(socket.init(client.session).isMember("error"));
  }
  devserver_test::HttpResult recharge(const std::string& form, const std::string& token = kToken) {
    HttpProbe::Options options;
    // An empty token leaves the header out altogether, which lets the tests tell a missing token
    // from a wrong one.
    if (!token.empty()) options.headers.push_back(std::string(ControlRoutes::kTokenHeader) + ": " + token);
    return HttpProbe::post(server.url(ControlRoutes::kRechargePath), form, options);
  }
  std::string form(int row) const { return "role=" + std::to_string(client.role) + "&row=" + std::to_string(row); }
  // The next role push on the socket.
  Json::Value push() {
    // Other messages may arrive before the role push, so up to five frames are read and the rest
    // skipped. If none fits, the failure is recorded and a null value returned, on which the
    // caller's checks fail too.
    for (int i = 0; i < 5; ++i) {
      auto frame = socket.probe.readJson();
      if (!frame) break;
      if ((*frame)["type"] == "CSN_Role") return (*frame)["data"];
    }
    ADD_FAILURE() << "no role push";
    return Json::Value();
  }
  Json::Int64 role(const char* key) {
    std::int64_t id = client.role;
    return server->run([&](World& w) { return Json::Int64(w.player(id)->roleInt(key)); });
  }

  LoopbackServer server{devserver_test::demoWorldOptions()};
  ZoneClient client{server};
  ZoneSocket socket{server};
};

}  // namespace

TEST(ControlRoutes, NothingIsServedWithoutAToken) {
  LoopbackServer server{devserver_test::demoWorldOptions()};
  // An empty token makes install() return false and add no route, so the path answers 404 like any
  // unknown one.
  EXPECT_FALSE(ControlRoutes::install(server.server(), ""));
  EXPECT_EQ(HttpProbe::post(server.url(ControlRoutes::kRechargePath), "role=1&row=1").status, 404);
  server.stopAndTakeFailures();  // the request above is unhandled on purpose
}

TEST_F(ControlRoute, ARechargeNeedsTheTokenAndAKnownRoleAndRow) {
  // The first two rows send a valid form, so their 403 is about the token alone; the second token
  // differs only in the case of its last letter. A form that cannot be read gives 400, and one
  // that names an unknown row or role gives 404.
  struct Case {
    const char* what;
    std::string form, token;
    long status;
  } cases[] = {
      {"no token", form(1), "", 403},
      {"another token", form(1), "test-control-tokeN", 403},
      {"no row", "role=10002", kToken, 400},
      {"a row as text", "role=10002&row=one", kToken, 400},
      {"an unknown row", form(99), kToken, 404},
      {"an unknown role", "role=77&row=1", kToken, 404},
  };
  for (const Case& c : cases) EXPECT_EQ(recharge(c.form, c.token).status, c.status) << c.what;
  EXPECT_EQ(role("coin"), 200) << "nothing changed";
}

TEST_F(ControlRoute, ARechargeCreditsGemsVipTheCardAndTheFirstPurchase) {
  // Taken before the recharge, so the card's end is at least 30 days of 86400 seconds later. The
  // upper check allows five seconds for the time the request takes.
  std::int64_t now = server->run([](World& w) { return w.nowMs() / 1000; });
  devserver_test::HttpResult card = recharge(form(6));  // the monthly card: 300 gems
  ASSERT_EQ(card.status, 200) << card.body;
  EXPECT_EQ(ZoneClient::code(*ZoneClient::parse(card.body)), 0);
  // The tests read one push for each recharge. A push left unread would stay on the socket, and
  // the next call would return that older state.
  Json::Value pushed = push();
  EXPECT_EQ(pushed["reason"].asInt(), 1);
  EXPECT_EQ(pushed["role"]["coin"].asInt(), 500);
  EXPECT_EQ(pushed["role"]["totalCoin"].asInt(), 1300);
  EXPECT_GE(pushed["role"]["monthVipTime"].asInt64(), now + 30 * 86400);
  EXPECT_LE(pushed["role"]["monthVipTime"].asInt64(), now + 30 * 86400 + 5);
  // The end of the first card is kept, because the second must add its 30 days to this and not to
  // the present time.
  Json::Int64 expiry = role("monthVipTime");
  ASSERT_EQ(recharge(form(6)).status, 200);
  EXPECT_EQ(push()["role"]["monthVipTime"].asInt64(), expiry + 30 * 86400) << "a second card adds to the first";

  ASSERT_EQ(recharge(form(7)).status, 200);  // the first purchase 201: 60 gems and 60 more
  Json::Value first = push();
  // Two cards of 300 made 800 out of 200 gems, and this purchase adds 60 and a bonus of 60. The
  // bonus does not count as recharged: the total goes from 1600 to 1660, not 1720.
  EXPECT_EQ(first["role"]["coin"].asInt(), 800 + 120);
  ASSERT_EQ(first["limit"].size(), 1u);
  EXPECT_EQ(first["limit"][0]["limitType"].asInt(), 201);
  EXPECT_EQ(role("vipLevel"), 3) << "1660 recharged";

  // Stops 60 short of the next VIP level, and the smallest recharge then reaches exactly 3000. The
  // pair shows that the level changes at that number and not before it.
  ASSERT_EQ(recharge(form(4)).status, 200);  // 1280 gems: 2940 recharged
  EXPECT_EQ(push()["role"]["vipLevel"].asInt(), 3);
  ASSERT_EQ(recharge(form(1)).status, 200);  // 60 more: 3000, VIP 4
  EXPECT_EQ(push()["role"]["vipLevel"].asInt(), 4);
  Json::Value poll = client.post("RoleBaseServlet", R"(data={"type":10})");
  EXPECT_EQ(poll["role"]["vipLevel"].asInt(), 4) << "the poll sees the server's state";
  EXPECT_EQ(poll["role"]["totalCoin"].asInt(), 3000);
}

TEST(ControlRoutes, TheFirstRechargeMakesTheFirstPurchaseBonusClaimableOnceAndForGood) {
  LoopbackServer server{devserver_test::demoWorldOptions()};
  ASSERT_TRUE(ControlRoutes::install(server.server(), kToken));
  ZoneClient client{server};
  ASSERT_EQ(ZoneClient::code(client.login("veteran", "veteran-token")), 0);
  std::int64_t role = client.role;
  // Removes the task from the demo role, so that its later return can only be the work of the
  // recharge.
  server->run([role](devserver::World& w) { return w.player(role)->vipTasks.erase(2); });  // as before paying
  // Asks the server afresh at each call and returns the bonus task, or null when the list does not
  // hold it. A status of 0 means it can be claimed and 1 that it was taken.
  auto bonusTask = [&client]() -> Json::Value {
    const Json::Value reply = client.post("VipServlet", R"(data={"type":1})");
    for (const Json::Value& task : reply["vipTask"])
      if (task["taskId"].asInt() == 2) return task;
    return Json::Value();
  };
  EXPECT_TRUE(bonusTask().isNull()) << "no recharge yet";
  // Claiming is refused with 9 while the task is missing, so the claim does not rely on the client
  // having seen the list.
  EXPECT_EQ(ZoneClient::code(client.post("VipServlet", R"(data={"type":2,"id":2})")), 9);
  HttpProbe::Options options;
  options.headers.push_back(std::string(ControlRoutes::kTokenHeader) + ": " + kToken);
  const std::string form = "role=" + std::to_string(client.role) + "&row=1";
  ASSERT_EQ(HttpProbe::post(server.url(ControlRoutes::kRechargePath), form, options).status, 200);
  EXPECT_EQ(bonusTask()["status"].asInt(), 0);
  Json::Value claim = client.post("VipServlet", R"(data={"type":2,"id":2})");
  ASSERT_EQ(ZoneClient::code(claim), 0) << claim.toStyledString();
  // The claim leaves a limit of type 4 on the role. It is the lasting record that the bonus was
  // taken, and the end of the test looks for it again.
  EXPECT_EQ(claim["limit"][0]["limitType"].asInt(), 4);
  ASSERT_EQ(HttpProbe::post(server.url(ControlRoutes::kRechargePath), form, options).status, 200);
  EXPECT_EQ(bonusTask()["status"].asInt(), 1) << "a later recharge leaves the taken bonus taken";
  // The next day's reset keeps the bonus's limit.
  server->run([role](devserver::World& w) {
    // Moving the stored day back by one makes the next request see a new day, so the reset happens
    // without touching the clock.
    w.player(role)->resetDay -= 1;
    return 0;
  });
  Json::Value later = client.post("VipServlet", R"(data={"type":1})");
  ASSERT_EQ(ZoneClient::code(later), 0);
  // This request returns the role's whole state and not only what changed, so the limit must be
  // listed if it outlived the reset.
  Json::Value whole = client.post("EnterGameServlet", "");
  bool kept = false;
  for (const Json::Value& limit : whole["limit"]) kept = kept || limit["limitType"].asInt() == 4;
  EXPECT_TRUE(kept);
}
