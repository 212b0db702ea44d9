/*
 * Base fixture for tests that talk to a real local server over HTTP and the zone channel. SetUp
 * order matters: the transport and base address come before the login, which needs both, and the
 * channel comes after it, as it uses the session id. Tests name the notifications they care about
 * with listen, then step frames with waitFor until enough have arrived.
 */
#pragma once

// The veteran logged in to the local server's demo world over loopback, its channel open, with the server
// clock set by hand (a Wednesday inside the world boss's daily window).
#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "tests/classes/modes/ZoneLogin.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/devserver/zone/ZoneClient.h"
#include "tests/support/LoopbackServer.h"

// Wednesday 2026-01-07 20:10 UTC: inside the demo boss's daily window.
inline constexpr std::int64_t kWednesday2010 = 1767816600000LL;

struct ChannelRoad : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    devserver::ServerOptions options = devserver_test::demoWorldOptions();
    // The server gets its own share of the clock, so the value outlives any late read. It is
    // atomic because the server may read it on another thread while a test moves it.
    auto now = clock;
    options.nowMs = [now] { return now->load(); };
    engine::HttpService::shared().setTransport(std::make_unique<engine::CurlTransport>());
    server = std::make_unique<testing_support::LoopbackServer>(options);
    HttpHost::Host()->setBaseAddress(server->url("/zone/1"));
    logIn();
    WebSocketDelegate* ws = WebSocketDelegate::share();
    ws->init(server->url("/zone/1"));
    ws->login(HttpHost::Host()->sessionId());
  }
  void TearDown() override {
    // The observers capture this fixture, so they go before anything else is torn down.
    engine::Notifier::shared().removeAll(ear.get());
    WebSocketDelegate::share()->close();
    if (server) server->stop();
    ManagerFixture::TearDown();
  }
  void logIn() {
    role = zoneLogin(f, "uid=veteran&token=veteran-token")["userId"].asInt64();
    merge(R"({"role": {"roleId": 10002, "roleName": "Veteran", "level": 20, "coin": 200, "gold": 50000,
               "bossWarSceneId": 1}})");
  }
  // Each post adds one entry to heard, in order of arrival. The name pointers are kept by the
  // observers, so pass literals or constants.
  void listen(std::initializer_list<const char*> names) {
    for (const char* name : names)
      engine::Notifier::shared().observe(ear.get(), name, [this, name](engine::RefCounted*) { heard.push_back(name); });
  }
  int count(const char* name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  // Counts from the first listen, not from this call: to wait for a second event after one has
  // arrived, pass 2. A timeout ends only this helper, and the test body goes on.
  void waitFor(const char* name, int n) {
    ASSERT_TRUE(f.stepUntilReal([&] { return count(name) >= n; }, 20, 0.001f)) << name;
  }

  std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>>(kWednesday2010);
  NetworkSwitch network;
  std::unique_ptr<testing_support::LoopbackServer> server;
  std::int64_t role = 0;  // the veteran's, on the server
  // Serves only as the observer's identity; the number in it is never read.
  engine::Retained<engine::RefCounted> ear = engine::BoxedInt::create(0);
  std::vector<std::string> heard;
};
