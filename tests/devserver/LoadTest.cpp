/*
 * Loads a loopback server and checks that no player is left unanswered: one test keeps 200
 * logged-in sockets open together, the other posts from 25 threads. Both start from busyWorld's
 * raised limits and finish with expectStillServing, which takes a fresh account through gate,
 * login and init. A login is expected to give 16 for a uid the server has not met, so the uids
 * must be new to the server of the test.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using devserver::ServerOptions;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Many players' worth of traffic, but not a loop: each account asks the same thing often.
ServerOptions busyWorld() {
  ServerOptions options = LoopbackServer::fixtureOptions("world");
  // In the servlet test an account repeats two bodies 40 times each, so both limits sit far above
  // that traffic.
  options.limits.identicalRequests = 1000000;
  options.limits.routeRequests = 1000000;
  return options;
}

std::string uid(int i) { return "load" + std::to_string(i); }

// The server answers a new player after the load: the gate lists its zones, a login and an init work.
void expectStillServing(LoopbackServer& server) {
  ZoneClient client(server);
  EXPECT_EQ(ZoneClient::code(client.gate()), 0);
  ASSERT_EQ(ZoneClient::code(client.login("after-load", "t")), 16);
  ZoneSocket socket(server);
  EXPECT_FALSE(socket.init(client.session).isMember("error"));
}

}  // namespace

TEST(Load, TwoHundredLoggedInSocketsAreAllServed) {
  constexpr int kPlayers = 200;
  LoopbackServer server(busyWorld());
  // Kept until the test ends, so the connections are open at the same time rather than one after
  // another.
  std::vector<std::unique_ptr<ZoneSocket>> sockets;
  for (int i = 0; i < kPlayers; ++i) {
    ZoneClient client(server);
    ASSERT_EQ(ZoneClient::code(client.login(uid(i), "t")), 16) << i;
    sockets.push_back(std::make_unique<ZoneSocket>(server));
    ASSERT_TRUE(sockets.back()->probe.connected()) << i;
    ASSERT_FALSE(sockets.back()->init(client.session).isMember("error")) << i;
  }
  // Every socket asks at once; every one is answered.
  for (auto& socket : sockets) socket->probe.sendMessage("CSQ_GetGameBaseInfo", 2);
  int served = 0;
  for (auto& socket : sockets) {
    auto reply = socket->probe.readJson();
    // An empty reply short-circuits to 0, and the id must be 2, the one sent above.
    served += reply && (*reply)["id"].asInt64() == 2 && !reply->isMember("error");
  }
  EXPECT_EQ(served, kPlayers);
  expectStillServing(server);
}

TEST(Load, TwoThousandServletRequestsOverTwentyFiveAccountsAreAllAnswered) {
  constexpr int kAccounts = 25;
  constexpr int kEach = 80;
  LoopbackServer server(busyWorld());
  std::atomic<int> answered{0};
  std::vector<std::thread> players;
  for (int i = 0; i < kAccounts; ++i) {
    players.emplace_back([&server, &answered, i] {
      ZoneClient client(server);
      // Leaving here drops this account's 80 answers, so the total misses 2000 and the test fails
      // after the joins.
      if (ZoneClient::code(client.login(uid(i), "t")) != 16) return;
      for (int n = 0; n < kEach; ++n) {
        Json::Value reply =
            n % 2 ? client.post("PVEServlet", "data={\"type\":1}") : client.post("NoticeServlet", "data={}");
        answered += ZoneClient::code(reply) == 0;
      }
    });
  }
  for (auto& player : players) player.join();
  EXPECT_EQ(answered.load(), kAccounts * kEach);
  expectStillServing(server);
}
