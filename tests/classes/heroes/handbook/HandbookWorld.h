#pragma once

#include <functional>
#include <string>

#include "tests/classes/heroes/DemoServerFixture.h"
#include "tests/classes/net/ChannelFixture.h"

// The demo road with the client's tables loaded from the demo set and the zone channel open.
struct HandbookWorld : DemoServerFixture {
  void SetUp() override;
  void TearDown() override;

  // Real time passes for the sockets; the manual clock moves 1 ms a frame.
  bool waitFor(const std::function<bool()>& done) { return waitUntil(done); }
  // Requests of a channel message type the server has seen.
  std::size_t sent(const std::string& type) const;
  // Changes the role's state on the server, as another screen's request would.
  void onServer(const std::function<void(devserver::World&, devserver::PlayerState&)>& change);

  NetworkSwitch network;
};
