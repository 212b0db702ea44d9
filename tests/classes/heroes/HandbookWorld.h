#pragma once

#include <memory>
#include <string>

#include "devserver/World.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/LoopbackServer.h"

// The demo world on the local server with the demo role logged in: the client's tables loaded from the demo
// set, the player object from the role's state, and the zone channel open.
struct HandbookWorld : GameLayoutFixture {
  static constexpr std::int64_t kDemoRole = 10001;

  void SetUp() override;
  void TearDown() override;

  // Real time passes for the sockets; the manual clock moves 1 ms a frame.
  bool waitFor(const std::function<bool()>& done) { return f.stepUntilReal(done, 30, 0.001f); }
  // Requests of a channel message type the server has seen.
  std::size_t sent(const std::string& type) const;
  // Changes the role's state on the server, as another screen's request would.
  void onServer(const std::function<void(devserver::World&, devserver::PlayerState&)>& change);

  NetworkSwitch network;
  std::unique_ptr<testing_support::LoopbackServer> server;
  std::string session;
};
