/*
 * Holds connections open against the server's count and time limits and checks who is refused, who
 * is cut off and who is left alone. The tests put small values into `ServerOptions::limits` before
 * building a `LoopbackServer`, and most then fill a budget with clients that stay quiet and probe
 * with a complete request. The filling clients must stay in scope while the probe runs, since
 * closing them would give their places back.
 */
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/RawConnection.h"
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include "devserver/src/net/JsonText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using devserver::ServerOptions;
using devserver_test::addEcho;
using devserver_test::addSink;
using devserver_test::HttpProbe;
using devserver_test::object;
using devserver_test::RawConnection;
using devserver_test::SocketProbe;
using testing_support::LoopbackServer;

namespace {

// Used both as a server limit and as a sleep; as a sleep it is three times the 100 ms request time
// it has to outlast.
constexpr std::chrono::milliseconds kShort{300};

// Text that does not parse becomes a null value, which reads as 0 and "", so the caller's
// expectation fails instead of an empty optional being read.
Json::Value parsed(const std::string& text) {
  return devserver::net::JsonText(32, 100).parse(text).value_or(Json::Value());
}

// Retries a request until it is answered 200, for a bounded time; the last status.
long statusOnceFree(const std::string& url) {
  // Stays 0 when no try gets a response; otherwise the caller sees the last refusal, such as 503.
  long status = 0;
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5); std::chrono::steady_clock::now() < end;) {
    status = HttpProbe::get(url).status;
    if (status == 200) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return status;
}

}  // namespace

TEST(ConnectionBounds, HttpOverItsBoundIsAnswered503UntilSilentPeersAreCutOff) {
  ServerOptions options;
  options.limits.httpConnections = 2;
  options.limits.requestTime = kShort;
  LoopbackServer server(options);
  addSink(server.server());
  RawConnection silent(server.port());
  RawConnection halfRequest(server.port());
  // Without the blank line that ends the headers the request stays incomplete, so this connection
  // keeps its place just as the silent one does.
  ASSERT_TRUE(halfRequest.write("GET /sink HTTP/1.1\r\nHost: 127.0.0.1\r\n"));

  // The third connection against a budget of two; it has to come before the 300 ms of the first
  // two run out.
  auto refused = HttpProbe::get(server.url("/sink"));
  EXPECT_EQ(refused.status, 503);
  Json::Value body = parsed(refused.body);
  EXPECT_EQ(body["errorCode"]["code"].asInt(), 503);
  EXPECT_EQ(body["errorCode"]["desc"].asString(), "too many connections");

  EXPECT_TRUE(silent.waitClosed());
  EXPECT_TRUE(halfRequest.waitClosed());
  EXPECT_EQ(statusOnceFree(server.url("/sink")), 200);
}

TEST(ConnectionBounds, AKeptAliveConnectionMayWaitLongerThanARequestTakes) {
  ServerOptions options;
  options.limits.requestTime = std::chrono::milliseconds(100);
  LoopbackServer server(options);
  addSink(server.server());
  RawConnection client(server.port());
  ASSERT_EQ(client.http("GET", "/sink").value_or(RawConnection::HttpReply()).status, 200u);
  std::this_thread::sleep_for(kShort);  // past the request time, well within the keep-alive idle time
  // Sent on the same connection as the first request; the sink answers with the body's length, so
  // "four" gives "4".
  auto again = client.http("POST", "/sink", "four");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->body, "4");
}

TEST(ConnectionBounds, IdleSocketsAndHttpHaveTheirOwnBudgets) {
  ServerOptions options;
  options.limits.socketConnections = 2;
  // With a shared budget the two idle sockets would leave no place for HTTP.
  options.limits.httpConnections = 1;
  LoopbackServer server(options);
  addSink(server.server());
  std::vector<std::unique_ptr<SocketProbe>> idle;
  for (int i = 0; i < 2; ++i) {
    idle.push_back(std::make_unique<SocketProbe>(server.port()));
    ASSERT_TRUE(idle.back()->connected());
  }
  {
    SocketProbe third(server.port());
    EXPECT_FALSE(third.connected());
    EXPECT_EQ(third.handshakeStatus(), 503u);
  }
  // The sockets do not count against HTTP: its one connection is free once the refused handshake has gone.
  EXPECT_EQ(statusOnceFree(server.url("/sink")), 200);
}

TEST(ConnectionBounds, ASocketWithoutInitIsClosedWith1008) {
  ServerOptions options;
  options.limits.socketInit = kShort;
  LoopbackServer server(options);
  addEcho(server.server());
  SocketProbe bound(server.port());
  bound.sendMessage("CSQ_Echo", 1, object("account", 7));  // binds it, as an init does
  // Waiting for the reply makes sure the account is bound before the second socket starts its own
  // 300 ms.
  ASSERT_TRUE(bound.readJson());
  SocketProbe unbound(server.port());
  EXPECT_EQ(unbound.waitClose().value_or(0), 1008);
  // `bound` is older than `unbound`, so its init time has passed too; an echo now shows that
  // binding lifted the limit.
  bound.sendMessage("CSQ_Echo", 2, 5);
  auto reply = bound.readJson();
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["data"].asInt(), 5);
}

TEST(ConnectionBounds, PastTheRefusalsBeingReadSilentPeersDoNotTurnRefusalsIntoResets) {
  ServerOptions options;
  options.limits.httpConnections = 2;
  LoopbackServer server(options);
  addSink(server.server());
  // The two the budget has and the 64 refusals that wait for their requests, all silent.
  std::vector<std::unique_ptr<RawConnection>> silent;
  // 74 connections: 0 and 1 fill the budget, 2 to 65 are the waiting refusals, and 66 to 73 lie
  // past both.
  for (int i = 0; i < 2 + 64 + 8; ++i) {
    silent.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(silent.back()->connected()) << i;
  }
  auto refused = HttpProbe::get(server.url("/sink"));
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(parsed(refused.body)["errorCode"]["desc"].asString(), "too many connections");
  // A silent peer past the waiting refusals is answered too, without having asked.
  auto answer = silent.back()->readUntil("\r\n\r\n");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->rfind("HTTP/1.1 503", 0), 0u) << *answer;
}
