/*
 * Checks the addresses, session strings and server clock kept by the host objects, and the
 * encoding of servlet bodies. Host() and Gate() give shared objects whose state outlasts a test,
 * so each test sets the values it depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/base/Clock.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"

TEST(HttpHost, ServletAddressesWithAndWithoutTheSession) {
  HttpHost* zone = HttpHost::Host();
  zone->setBaseAddress("http://127.0.0.1:8080/game");
  zone->setSessionId("abc");
  EXPECT_EQ(zone->make("RoleBaseServlet", true), "http://127.0.0.1:8080/game/RoleBaseServlet?gsessionId=abc");
  EXPECT_EQ(zone->make("PlatLoginServlet", false), "http://127.0.0.1:8080/game/PlatLoginServlet");
  EXPECT_EQ(zone->getIpAddress(), "127.0.0.1");
  EXPECT_NE(HttpHost::Gate(), zone);
}

TEST(HttpHost, TheHostNameAlone) {
  struct Case {
    std::string base, host;
  };
  HttpHost* gate = HttpHost::Gate();
  // The scheme, port and path are each cut off when present, and an empty address gives an empty
  // name.
  for (const Case& c : {Case{"http://zone.example:8080/game", "zone.example"}, Case{"zone.example/a/b", "zone.example"},
                        Case{"http://zone.example", "zone.example"}, Case{"", ""}}) {
    gate->setBaseAddress(c.base);
    EXPECT_EQ(gate->getIpAddress(), c.host) << c.base;
  }
}

TEST(HttpHost, TheServerClockRunsFromTheLastSynchronisation) {
  engine::Clock::useManual(400);
  HttpHost* zone = HttpHost::Host();
  // Holds while no earlier code in the process has set a clock pair; reset() would not clear one.
  EXPECT_EQ(zone->getServerTime(), 400) << "before any synchronisation: the device clock";
  // Pairs a server time with the device time at which it was valid. After the advance the device
  // reads 1400, so the server time is 1000000 + (1400 - 400) = 1001000 ms, or 1001 s.
  zone->setClockPair(1000000, 400);
  engine::Clock::advance(1000);
  EXPECT_EQ(zone->getServerTime(), 1001000);
  EXPECT_EQ(zone->getServerTimeSec(), 1001);
  EXPECT_EQ(zone->getServerDateTime().GetTimestamp(), 1001);
}

TEST(HttpHost, ResetForgetsTheSessionButKeepsTheClock) {
  engine::Clock::useManual(0);
  HttpHost* zone = HttpHost::Host();
  zone->setBaseAddress("http://127.0.0.1/zone/1");
  zone->setSessionId("s");
  zone->setUserId("10001");
  zone->setToken("t");
  zone->setChannelToken("ct");
  zone->setChannelUserId("cu");
  zone->setClockPair(5000, 0);
  zone->reset();
  EXPECT_EQ(zone->baseAddress(), "");
  EXPECT_EQ(zone->sessionId(), "");
  EXPECT_EQ(zone->userId(), "");
  EXPECT_EQ(zone->token(), "");
  EXPECT_EQ(zone->channelToken(), "");
  EXPECT_EQ(zone->channelUserId(), "");
  EXPECT_EQ(zone->getServerTime(), 5000);
}

TEST(HttpHost, ChannelStringsAreSafeToReadFromAnotherThread) {
  HttpHost* zone = HttpHost::Host();
  std::thread writer([zone] {
    for (int i = 0; i < 2000; ++i) zone->setChannelToken(i % 2 ? "odd-token" : "even-token");
  });
  for (int i = 0; i < 2000; ++i) {
    std::string token = zone->channelToken();
    // Empty is allowed because the reader may run before the first write. A mix of the two tokens
    // would mean a string was read while it was being changed.
    EXPECT_TRUE(token.empty() || token == "odd-token" || token == "even-token");
  }
  writer.join();
}

TEST(ServletForm, TheJsonAfterDataIsEncodedAsAFormValue) {
  struct Case {
    std::string body, sent;
  };
  // Only the text after "data=" is encoded: a space becomes "+", so a real plus must become "%2B".
  // A body that starts with another name is sent unchanged.
  for (const Case& c : {Case{R"(data={"type":3})", "data=%7B%22type%22%3A3%7D"},
                        Case{R"(data={"n":"R&D +5%"})", "data=%7B%22n%22%3A%22R%26D+%2B5%25%22%7D"},
                        Case{"chartName=server_list", "chartName=server_list"}, Case{"data=", "data="}, Case{"", ""}}) {
    EXPECT_EQ(servletform::encodeBody(c.body), c.sent) << c.body;
  }
  EXPECT_EQ(servletform::encodeValue("a-b_c.d*9 \xE5\xAE\x9D"), "a-b_c.d*9+%E5%AE%9D");
}
