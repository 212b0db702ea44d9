/*
 * Checks two derived answers of the platform data: the current date, which continues from the time
 * given at login, and the selected server, which is looked up in a decoded server list. The date
 * test drives the manual clock by hand, so no real time is involved. The server test swaps in one
 * parsed list after another and asks again, so the answer has to follow the list held at that
 * moment.
 */
#include "libs/tolvask/common/platform/PlatformData.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"

using tolvask::PlatformData;

namespace {

PlatformData data() { return PlatformData("apple", "http://h/json", 1001, 3, "1.0"); }

Json::Value parsed(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(tolvask::JSONObject::parseObject(text, &v));
  return v;
}

}  // namespace

TEST(PlatformData, DateRunsOnFromTheServerClockOfTheLogin) {
  engine::Clock::useManual(5000);
  PlatformData d = data();
  const std::int64_t serverDate = 1767225600000LL;
  d.login(serverDate, "s", "u", "t", "", "a@b.c", "");
  EXPECT_TRUE(d.loggedIn);
  EXPECT_EQ(d.getDate(), serverDate);
  // The clock goes from 5000 to 65000, and just the 60000 that passed since login is added to the
  // server's date; the clock's own reading plays no part.
  engine::Clock::advance(60000);
  EXPECT_EQ(d.getDate(), serverDate + 60000);
}

TEST(PlatformData, SelectedServerIsTheFirstLoginServerElseTheFirstServer) {
  PlatformData d = data();
  EXPECT_EQ(d.getSelectedServer(), nullptr);
  d.serverList.reset(tolvask::CSA_PlatGameServer::parseJson(
      parsed(R"({"servers":[{"server_id":5},{"server_id":7}],"login_servers":[7]})")));
  ASSERT_NE(d.getSelectedServer(), nullptr);
  EXPECT_EQ(d.getSelectedServer()->f_server_id.asInt(), 7);
  d.serverList.reset(tolvask::CSA_PlatGameServer::parseJson(
      parsed(R"({"servers":[{"server_id":5},{"server_id":7}],"login_servers":[]})")));
  EXPECT_EQ(d.getSelectedServer()->f_server_id.asInt(), 5);
  // Login server 9 is not among the servers, so the lookup falls back to the first one, 5.
  d.serverList.reset(
      tolvask::CSA_PlatGameServer::parseJson(parsed(R"({"servers":[{"server_id":5}],"login_servers":[9]})")));
  EXPECT_EQ(d.getSelectedServer()->f_server_id.asInt(), 5);
  // With no servers at all there is nothing to fall back to, so the result is null even though a
  // login server is named.
  d.serverList.reset(tolvask::CSA_PlatGameServer::parseJson(parsed(R"({"servers":[],"login_servers":[9]})")));
  EXPECT_EQ(d.getSelectedServer(), nullptr);
}
