#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "data/User.h"
#include "devserver/Delta.h"
#include "devserver/World.h"
#include "devserver/src/world/Sessions.h"
#include "net/HttpHost.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/LoopbackServer.h"

// The local server's demo world over loopback, its demo role logged in and merged into the player object, so
// the client's requests change the server's state and, through their replies, the player.
struct DemoRoad : GameLayoutFixture {
  static constexpr std::int64_t kDemoRole = 10001;

  void SetUp() override {
    GameLayoutFixture::SetUp();
    devserver::ServerOptions options;
    options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
    server = std::make_unique<testing_support::LoopbackServer>(options);
    std::string session;
    Json::Value state;
    server->server().run([&](devserver::World& w) {
      bool fromTemplate = false;
      devserver::PlayerState& player = w.createRole(kDemoRole, 1, "demo", &fromTemplate);
      session = w.sessions().open(1, kDemoRole, 1, w.nowMs()).id;
      devserver::Delta all(player, w.nowMs());
      all.full();
      all.mergeInto(state);
    });
    HttpHost::Host()->setBaseAddress(server->baseUrl() + "/zone/1");
    HttpHost::Host()->setSessionId(session);
    User::Self()->LoadFromJson(state);
  }
  // An element of the server's state of the role; null once it is gone.
  Json::Value serverElement(const char* member, std::int64_t id) {
    return server->server().run([member, id](devserver::World& w) {
      auto& elements = w.player(kDemoRole)->keyed[member];
      auto it = elements.find(id);
      return it == elements.end() ? Json::Value() : it->second;
    });
  }
  std::int64_t serverRole(const char* key) {
    return server->server().run([key](devserver::World& w) { return w.player(kDemoRole)->roleInt(key); });
  }
  // Steps frames until the predicate holds, within a bounded real time.
  bool until(const std::function<bool()>& predicate) { return f.stepUntilReal(predicate, 30, 0.001f); }

  std::unique_ptr<testing_support::LoopbackServer> server;
};
