/*
 * Brings up a client and a local server that share one demo role, so a test can drive client code
 * against real server state. Setup loads the client's tables, creates the role and its session on
 * the server, copies the role's full state into the player object, and last opens the zone channel
 * with that same session. After that, tests count channel requests in the server's log or change
 * the role on the server side.
 */
#include "tests/classes/heroes/HandbookWorld.h"

#include "data/PrototypeLoader.h"
#include "data/User.h"
#include "devserver/Delta.h"
#include "devserver/src/world/Sessions.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "tests/classes/data/DataSet.h"

void HandbookWorld::SetUp() {
  GameLayoutFixture::SetUp();
  GameManager::sharedGameManager();  // the map rules the player object asks
  data_testing::stageDataSet(writable.path());
  PrototypeLoader& loader = *PrototypeLoader::shared();
  loader.setZoneID(1);
  int finished = 0;
  loader.setProgressDelegate([](int) {});
  loader.setLoadFinishedDelegate([&finished] { ++finished; });
  loader.clear();
  loader.loadAll();
  ASSERT_TRUE(f.stepUntilReal([&] { return finished > 0; }));
  // The finished delegate refers to a local of this function while the loader is shared, so it
  // must not outlive SetUp.
  loader.setLoadFinishedDelegate({});
  loader.setProgressDelegate({});

  devserver::ServerOptions options;
  options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
  server = std::make_unique<testing_support::LoopbackServer>(options);
  Json::Value state;
  server->server().run([&](devserver::World& w) {
    bool fromTemplate = false;
    devserver::PlayerState& player = w.createRole(kDemoRole, 1, "demo", &fromTemplate);
    session = w.sessions().open(1, kDemoRole, 1, w.nowMs()).id;
    devserver::Delta all(player, w.nowMs());
    all.full();
    all.mergeInto(state);
  });
  const std::string zone = server->baseUrl() + "/zone/1";
  HttpHost::Host()->setBaseAddress(zone);
  HttpHost::Host()->setSessionId(session);
  User::Self()->LoadFromJson(state);
  WebSocketDelegate* ws = WebSocketDelegate::share();
  ws->init(zone);
  ws->login(session);
  ASSERT_TRUE(waitFor([ws] { return ws->state() == WebSocketDelegate::kStateOpen; }));
}

void HandbookWorld::TearDown() { WebSocketDelegate::share()->close(); }

std::size_t HandbookWorld::sent(const std::string& type) const {
  return server->log().count(devserver::LogQuery::forSocket(type));
}

void HandbookWorld::onServer(const std::function<void(devserver::World&, devserver::PlayerState&)>& change) {
  server->server().run([&](devserver::World& w) {
    // The player pointer is used unchecked: the role must exist, which SetUp sees to by creating
    // it.
    change(w, *w.player(kDemoRole));
    w.markDirty(kDemoRole);
  });
}
