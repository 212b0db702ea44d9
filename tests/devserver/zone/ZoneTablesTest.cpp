/*
 * Asks a zone's channel socket for its list of charts and for single charts, and checks names,
 * versions, contents and error codes. Each test starts its own server and opens a Channel, which
 * logs in over HTTP and then presents that session on the socket; requests are answered only after
 * that. Errors come on two levels: an "error" member of the frame itself, and an errorCode inside
 * its data. The chart requests here fail on the inner level. World switches are set through
 * server->run ahead of the request they should affect.
 */
#include "tests/devserver/zone/ZoneClient.h"

#include <gtest/gtest.h>

#include <map>

using devserver::World;
using devserver_test::ZoneClient;
using devserver_test::ZoneSocket;
using testing_support::LoopbackServer;

namespace {

// Builds the data of a CSQ_GetGameResource request.
Json::Value chart(const std::string& name) {
  Json::Value data(Json::objectValue);
  data["chartName"] = name;
  return data;
}

// A socket of a logged-in demo role.
struct Channel {
  // The login must come before init, which needs the session it leaves in the client. Init takes
  // request id 1 by default, so the tests count on from 2 or higher.
  explicit Channel(LoopbackServer& server) : client(server), socket(server) {
    client.login("demo", "demo-token");
    socket.init(client.session);
  }
  ZoneClient client;
  ZoneSocket socket;
};

}  // namespace

TEST(ZoneTables, VersionsListEveryChartOfTheZone) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Channel channel(server);
  Json::Value reply = channel.socket.request("CSQ_GetGameBaseInfo", 2);
  EXPECT_EQ(reply["type"].asString(), "CSA_GetGameBaseInfo");
  EXPECT_FALSE(reply.isMember("error"));
  EXPECT_EQ(reply["data"]["errorCode"]["code"].asInt(), 0);
  std::map<std::string, std::string> versions;
  for (const auto& row : reply["data"]["version"])
    versions[row["chartName"].asString()] = row["officialVersion"].asString();
  std::map<std::string, std::string> expected = {
      {"r_worldpar", "7"}, {"r_mall", "3"}, {"r_bossbase", "1"}, {"r_bosswar", "1"}, {"r_activity", "2"}};
  // Comparing whole maps ignores the order of the rows but fails on a chart that is missing or
  // extra.
  EXPECT_EQ(versions, expected);
}

TEST(ZoneTables, EachChartDownloadsUnderItsName) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Channel channel(server);
  std::int64_t id = 10;
  for (const char* name : {"r_worldpar", "r_mall", "r_bossbase", "r_bosswar", "r_activity"}) {
    // Replies are matched to requests by id, so each request gets its own: 11 to 15 in this loop,
    // then 99.
    Json::Value reply = channel.socket.request("CSQ_GetGameResource", ++id, chart(name));
    EXPECT_EQ(reply["type"].asString(), "CSA_GetGameResource");
    EXPECT_EQ(reply["data"]["errorCode"]["code"].asInt(), 0) << name;
    // The rows stand in a member named after the chart, not in one with a fixed name.
    EXPECT_TRUE(reply["data"][name].isArray()) << name;
  }
  Json::Value mall = channel.socket.request("CSQ_GetGameResource", 99, chart("r_mall"));
  EXPECT_EQ(mall["data"]["r_mall"][0]["item"].asInt(), 100001);
}

TEST(ZoneTables, UnknownOrMalformedChartNamesAreInnerErrors) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Channel channel(server);
  Json::Value notText(Json::objectValue);
  notText["chartName"] = 5;
  // Text that names no chart gives 4, and that includes the empty name and one that looks like a
  // path. A chartName that is absent or not text gives 1.
  struct Case {
    Json::Value data;
    int code;
  } cases[] = {{chart("r_none"), 4}, {chart("../r_mall"), 4}, {chart(""), 4}, {Json::Value(), 1}, {notText, 1}};
  std::int64_t id = 20;
  for (const auto& c : cases) {
    Json::Value reply = channel.socket.request("CSQ_GetGameResource", ++id, c.data);
    EXPECT_FALSE(reply.isMember("error")) << "the outer result is a success";
    EXPECT_EQ(reply["data"]["errorCode"]["code"].asInt(), c.code) << c.data.toStyledString();
  }
}

TEST(ZoneTables, SetChartServesAnyNameAndVersion) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  server->run([](World& w) {
    Json::Value rows(Json::arrayValue);
    rows.append(1);
    // A chart set by hand is listed and served under whatever name it has, so "../x" works here
    // although a path-like name is unknown in the plain fixture. Setting r_mall again replaces its
    // version 3 with 4.
    w.zone(1).setChart("../x", rows, "9");
    w.zone(1).setChart("r_mall", rows, "4");
  });
  Channel channel(server);
  Json::Value versions = channel.socket.request("CSQ_GetGameBaseInfo", 2);
  std::map<std::string, std::string> listed;
  for (const auto& row : versions["data"]["version"])
    listed[row["chartName"].asString()] = row["officialVersion"].asString();
  EXPECT_EQ(listed["../x"], "9");
  EXPECT_EQ(listed["r_mall"], "4");
  EXPECT_TRUE(channel.socket.request("CSQ_GetGameResource", 3, chart("../x"))["data"]["../x"].isArray());
}

TEST(ZoneTables, SwitchesFailTheNthDownloadOrShapeTheReplyWrong) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  Channel channel(server);
  // Counts downloads from here on: the first succeeds, the second fails with code 1, and the third
  // succeeds again, so the switch fires once.
  server->run([](World& w) { w.switches().failDownload = 2; });
  EXPECT_EQ(channel.socket.request("CSQ_GetGameResource", 2, chart("r_mall"))["data"]["errorCode"]["code"].asInt(), 0);
  EXPECT_EQ(channel.socket.request("CSQ_GetGameResource", 3, chart("r_mall"))["data"]["errorCode"]["code"].asInt(), 1);
  EXPECT_EQ(channel.socket.request("CSQ_GetGameResource", 4, chart("r_mall"))["data"]["errorCode"]["code"].asInt(), 0);
  server->run([](World& w) { w.switches().chartMemberMissing = true; });
  Json::Value missing = channel.socket.request("CSQ_GetGameResource", 5, chart("r_mall"));
  // The code still says success; the missing member is all that tells a client the chart did not
  // come.
  EXPECT_EQ(missing["data"]["errorCode"]["code"].asInt(), 0);
  EXPECT_FALSE(missing["data"].isMember("r_mall"));
  // The previous switch is still on, and this one takes over: the data itself is now an array.
  server->run([](World& w) { w.switches().chartDataNotObject = true; });
  EXPECT_TRUE(channel.socket.request("CSQ_GetGameResource", 6, chart("r_mall"))["data"].isArray());
}
