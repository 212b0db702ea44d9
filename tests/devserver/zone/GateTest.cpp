/*
 * Checks the gate's reply, which lists the zones a client can enter, and how world switches change
 * it. Each test starts its own loopback server on the "world" fixture, so a switch set in one test
 * can't leak into another. Requests go through ZoneClient without a login. Where a test needs
 * another state, it changes the running world through server->run and asks the gate again.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

using devserver::LogQuery;
using devserver::World;
using devserver_test::ZoneClient;
using testing_support::LoopbackServer;

TEST(Gate, ListsEveryZoneWithItsAddressAndStatus) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Json::Value reply = ZoneClient(server).gate();
  EXPECT_EQ(ZoneClient::code(reply), 0);
  EXPECT_EQ(reply["errorCode"]["desc"].asString(), "");
  const Json::Value& list = reply["server_list"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["gameserver"], Json::Value("1"));
  EXPECT_EQ(list[0]["serverIdName"].asString(), "S1");
  EXPECT_EQ(list[0]["serverName"].asString(), "Demo");
  EXPECT_EQ(list[0]["address"].asString(), server.url("/zone/1"));
  EXPECT_EQ(list[0]["status"].asInt(), 5);
  EXPECT_EQ(list[1]["gameserver"], Json::Value("2"));
  EXPECT_EQ(list[1]["status"].asInt(), 1);
}

TEST(Gate, OtherChartNamesAreCodeOne) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  // Another name, an empty name, an empty body and a body without the field get the same refusal,
  // which leaves server_list out rather than sending it empty.
  for (const char* body : {"chartName=r_mall", "chartName=", "", "data={}"}) {
    Json::Value reply = client.gate(body);
    EXPECT_EQ(ZoneClient::code(reply), 1) << body;
    EXPECT_FALSE(reply.isMember("server_list")) << body;
  }
}

TEST(Gate, SwitchesGiveAnErrorCodeAnEmptyListOrAnotherAddress) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient client(server);
  server->run([](World& w) {
    w.switches().gateCode = 42;
    w.switches().gateDesc = "closed for the night";
  });
  Json::Value refused = client.gate();
  EXPECT_EQ(ZoneClient::code(refused), 42);
  EXPECT_EQ(refused["errorCode"]["desc"].asString(), "closed for the night");
  // The code goes back to 0 first, so that the next reply shows the empty list alone and not the
  // refusal.
  server->run([](World& w) {
    w.switches().gateCode = 0;
    w.switches().gateEmptyList = true;
  });
  Json::Value empty = client.gate();
  EXPECT_EQ(ZoneClient::code(empty), 0);
  EXPECT_TRUE(empty["server_list"].isArray());
  EXPECT_EQ(empty["server_list"].size(), 0u);
  // The list must be filled again, because the new address is read from its first entry, which is
  // zone 1.
  server->run([](World& w) {
    w.switches().gateEmptyList = false;
    w.zone(1).address = "http://127.0.0.1:9/game";
  });
  EXPECT_EQ(client.gate()["server_list"][0]["address"].asString(), "http://127.0.0.1:9/game");
}

TEST(Gate, IsLoggedAsAServletWithoutAccount) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  ZoneClient(server).gate();
  auto entry = server.log().last(LogQuery::forPath("/gate/GetResourceServlet"));
  // ASSERT stops the test here when nothing was logged, since the checks below dereference entry.
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->channel, devserver::Channel::Servlet);
  EXPECT_EQ(entry->key, "GetResourceServlet");
  EXPECT_EQ(entry->account, 0);
  EXPECT_FALSE(entry->unhandled);
}
