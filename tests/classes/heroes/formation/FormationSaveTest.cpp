// The formation screen saving against the local server's demo world over loopback.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>

#include "base/NodeUtil.h"
#include "data/User.h"
#include "devserver/World.h"
#include "engine/scene/Stage.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "heroes/growth/HeroLvUpCell.h"
#include "net/HttpHost.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "tests/classes/heroes/DemoServerFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TouchInjector.h"

using devserver::World;

namespace {

// The key under which the server log files formation saves; saves() filters on it.
constexpr const char* kServlet = "ChangeFormationServlet";

// Drives the real screen against the local server. A test opens the screen, taps heroes, confirms,
// and calls waitForSave before it compares the server's world with the client's player.
struct FormationSave : DemoServerFixture {
  // Pushes the screen over the running scene; with a callback that pops it, as the hub gives it.
  HeroFormationLayer* open(bool withCallback) {
    GameManager* gm = GameManager::sharedGameManager();
    engine::Scene* scene = gm->pushSceneWithID(kSceneHeroFormation, kTransitionNone);
    // A null result tells the test that the scene or its first child is missing, hence the
    // ASSERT_NE after each open().
    if (!scene || scene->children().empty()) return nullptr;
    auto* layer = dynamic_cast<HeroFormationLayer*>(scene->children().front());
    if (layer && withCallback)
      layer->setOnCompleteCallback(CallbackHelper::create([this, gm] {
        // Counting completions lets a test tell a finished close from a screen that stayed,
        // independently of the scene depth.
        ++completions;
        gm->popScene(kTransitionNone);
      }));
    f.stepFrames(2);
    return layer;
  }

  // The grid shows heroes in the order of cards(), so the index found there also picks the cell.
  // The loop ends after one tap, and an unknown uid fails the test instead of passing silently.
  void tapHero(HeroFormationLayer* layer, int uid) {
    for (std::size_t i = 0; i < layer->cards().size(); ++i) {
      if (layer->cards()[i].id != uid) continue;
      auto* cell = dynamic_cast<HeroLvUpCell*>(layer->grid()->cellAtIndex(static_cast<int>(i)));
      ASSERT_NE(cell, nullptr);
      touches.tapNode(cell->content());
      f.stepFrames(1);
      return;
    }
    ADD_FAILURE() << "no hero " << uid;
  }

  devserver::LogQuery saves() const {
    devserver::LogQuery q;
    q.key = kServlet;
    return q;
  }

  // Reads the site from the server's own world, not from User::Self(), so a test can tell whether
  // the save arrived there. Site 0 means unplaced.
  int serverSite(int uid) {
    return server->server().run(
        [uid](World& w) { return w.player(kDemoRole)->keyed["card"][uid]["fightPos"].asInt(); });
  }

  // Walks the whole running scene and keeps the last dialog met, or null when none is open.
  ErrorDialog* messageBox() {
    ErrorDialog* box = nullptr;
    forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
      if (auto* d = dynamic_cast<ErrorDialog*>(n)) box = d;
    });
    return box;
  }

  bool waitForSave(std::size_t count) {
    return f.stepUntilReal(
        [&] {
          // A logged request alone isn't enough, because the client may still be waiting for the
          // answer. The busy indicator must be gone too before the player or the dialogs are
          // inspected.
          return server->log().count(saves()) >= count && !GameManager::sharedGameManager()->isIndicatorActived();
        },
        30, 0.001f);
  }

  testing_support::TouchInjector touches;
  int completions = 0;
};

}  // namespace

TEST_F(FormationSave, ASaveSendsEverySiteUpdatesServerAndPlayerAndCloses) {
  HeroFormationLayer* layer = open(true);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(engine::Stage::shared().depth(), 2u);
  tapHero(layer, 2);  // leaves site 2: heroes stay on sites 1 and 3, and 21
  ASSERT_TRUE(layer->isChanged());
  layer->confirmClicked(nullptr);
  ASSERT_TRUE(waitForSave(1));
  ASSERT_TRUE(f.stepUntil([&] { return completions == 1; }, 5));
  const devserver::LogEntry sent = server->log().last(saves()).value();
  Json::Value expected = Json::arrayValue;
  // The list has thirteen entries, main sites 1 to 6 followed by auxiliary sites 21 to 27, with 0
  // for an empty site. Hero 4 on site 21 is therefore the seventh entry, and the second is 0
  // because hero 2 was taken off.
  for (int uid : {1, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0}) expected.append(uid);
  EXPECT_EQ(sent.json["formation"], expected);
  EXPECT_EQ(sent.json["type"].asInt(), 1);
  EXPECT_EQ(serverSite(2), 0);
  EXPECT_EQ(serverSite(1), 1);
  EXPECT_EQ(User::Self()->getCardByUID(2).fightPos, 0);
  // The callback has already run; these frames let the pop take effect before the depth is read.
  f.stepFrames(3);
  EXPECT_EQ(engine::Stage::shared().depth(), 1u) << "the callback popped the screen";
}

TEST_F(FormationSave, ARefusedSaveShowsTheServersTextAndStays) {
  HeroFormationLayer* layer = open(true);
  ASSERT_NE(layer, nullptr);
  // Lowers control in the server's world only, so the client still sends the lineup and the
  // refusal comes from the server.
  server->server().run([](World& w) { w.player(kDemoRole)->role["control"] = 1; });
  tapHero(layer, 2);
  layer->confirmClicked(nullptr);
  ASSERT_TRUE(waitForSave(1));
  f.stepFrames(3);
  ErrorDialog* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "not enough command for this lineup");
  // After a refusal the edit stays pending on the screen, while the server keeps hero 2 on site 2.
  EXPECT_TRUE(layer->isChanged());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(serverSite(2), 2);
  EXPECT_EQ(engine::Stage::shared().depth(), 2u);
}

TEST_F(FormationSave, LeavingWithChangesAsksAndBackSendsNothing) {
  HeroFormationLayer* layer = open(true);
  ASSERT_NE(layer, nullptr);
  tapHero(layer, 2);
  layer->closeClicked(nullptr);
  f.stepFrames(2);
  ErrorDialog* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "hint1");
  // The back answer leaves without saving: the callback runs, but no request may reach the log.
  box->backClicked(nullptr, 0);
  ASSERT_TRUE(f.stepUntil([&] { return completions == 1; }, 5));
  f.stepFrames(3);
  EXPECT_EQ(server->log().count(saves()), 0u);
  EXPECT_EQ(engine::Stage::shared().depth(), 1u);
  EXPECT_EQ(User::Self()->getCardByUID(2).fightPos, 2) << "the changes are dropped";
}

TEST_F(FormationSave, WithoutACallbackNeitherLeavingNorSavingClosesTheScreen) {
  // Without a callback nothing pops the scene, so the depth must stay 2 after both closing and
  // saving.
  HeroFormationLayer* layer = open(false);
  ASSERT_NE(layer, nullptr);
  layer->closeClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(engine::Stage::shared().depth(), 2u);
  tapHero(layer, 2);
  layer->confirmClicked(nullptr);
  ASSERT_TRUE(waitForSave(1));
  f.stepFrames(3);
  EXPECT_EQ(serverSite(2), 0);
  // An accepted save clears the changed state even though the screen remains open.
  EXPECT_FALSE(layer->isChanged());
  EXPECT_EQ(engine::Stage::shared().depth(), 2u);
}
