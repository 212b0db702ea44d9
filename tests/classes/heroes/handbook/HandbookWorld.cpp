/*
 * Starts the demo server, loads the tables of zone 1 and waits for them, then opens the zone
 * channel and waits for that too, so a test body begins with both ready. The helpers read the
 * server's log or change its world directly, past the client.
 */
#include "tests/classes/heroes/handbook/HandbookWorld.h"

#include "data/PrototypeLoader.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "tests/classes/data/DataSet.h"

void HandbookWorld::SetUp() {
  DemoServerFixture::SetUp();
  GameManager::sharedGameManager();  // the map rules the player object asks
  data_testing::stageDataSet(writable.path());
  PrototypeLoader& loader = *PrototypeLoader::shared();
  loader.setZoneID(1);
  int finished = 0;
  loader.setProgressDelegate([](int) {});
  loader.setLoadFinishedDelegate([&finished] { ++finished; });
  loader.clear();
  loader.loadAll();
  ASSERT_TRUE(waitUntil([&] { return finished > 0; }));
  // The delegate refers to a counter on this stack frame, so it is taken off before SetUp returns.
  loader.setLoadFinishedDelegate({});
  loader.setProgressDelegate({});

  WebSocketDelegate* ws = WebSocketDelegate::share();
  ws->init(server->baseUrl() + "/zone/1");
  ws->login(HttpHost::Host()->sessionId());
  // login only starts the handshake; a test may send at once because this waits for the open
  // state.
  ASSERT_TRUE(waitUntil([ws] { return ws->state() == WebSocketDelegate::kStateOpen; }));
}

void HandbookWorld::TearDown() { WebSocketDelegate::share()->close(); }

std::size_t HandbookWorld::sent(const std::string& type) const {
  return server->log().count(devserver::LogQuery::forSocket(type));
}

void HandbookWorld::onServer(const std::function<void(devserver::World&, devserver::PlayerState&)>& change) {
  server->server().run([&](devserver::World& w) {
    // The demo role must exist in the server's world, as the pointer is used directly.
    change(w, *w.player(kDemoRole));
    w.markDirty(kDemoRole);
  });
}
