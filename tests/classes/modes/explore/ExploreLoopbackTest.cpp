// The explore road end to end against the local server's demo world over loopback: the demo player goes from
// the hub into map 102 (a monster, an item, a box, gold and the end) and back; a resync; a lost battle gone on
// from.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "battle/BattleLoseConfirmDialogForPve.h"
#include "battle/BattleScore.h"
#include "devserver/World.h"
#include "devserver/src/rules/ExploreRules.h"
#include "engine/ui/PushButton.h"
#include "modes/explore/ExploreScene.h"
#include "net/HttpHost.h"
#include "runtime/ConfirmDialog.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"

namespace {

constexpr int kMap = 102;

class ExploreRoad : public SeededWorld {
 protected:
  ExploreRoad() : SeededWorld("demo") {}
  ExploreScene* explore() {
    engine::Scene* scene = engine::Stage::shared().running();
    return scene && scene->tag() == kSceneExplore && !scene->children().empty()
               ? dynamic_cast<ExploreScene*>(scene->children()[0])
               : nullptr;
  }
  // Waits on the network until the walk stops where the player chooses, or a dialog waits for a tap.
  bool settle(const std::function<bool()>& done) { return f.stepUntilReal(done, 30, 1.0f / 30); }
  // Confirms every confirm dialog on the running scene whose button can be pressed.
  int confirmAll() {
    int n = 0;
    for (ConfirmDialog* d : onScreen<ConfirmDialog>()) {
      if (d->confirmButton() && !d->confirmButton()->isEnabled()) continue;
      d->confirmClicked(nullptr, 0);
      ++n;
    }
    return n;
  }
  std::vector<int> stepOrders(int type) {
    std::vector<int> orders;
    for (const devserver::LogEntry& e :
         server->log().find(devserver::LogQuery::forPath("/zone/1/PVEServlet").withBodyType(type)))
      orders.push_back(e.json["orderId"].asInt());
    return orders;
  }
  Json::Value serverRole() {
    std::int64_t id = role;
    return server->server().run([&](devserver::World& w) { return w.player(id)->role; });
  }
};

}  // namespace

TEST_F(ExploreRoad, TheDemoPlayerWalksAMapFromTheHubAndBack) {
  start(kSceneMainMenu);
  auto* hub = dynamic_cast<MainMenuScene*>(engine::Stage::shared().running()->children()[0]);
  ASSERT_NE(hub, nullptr);
  hub->requestEnterPVE();
  ASSERT_TRUE(settle([&] { return explore() != nullptr; }));
  EXPECT_EQ(gm->getCurrentMapId(), kMap);
  int energy = User::Self()->energy;
  int items = User::Self()->getItemByProtoID(100001).itemNum;

  // The monster: the step goes out, the battle of the reply is replayed, and the player is back on the map.
  ExploreScene* scene = explore();
  scene->goClicked();
  ASSERT_TRUE(settle([&] { return topTag() == kSceneBattle; }));
  ASSERT_TRUE(f.stepUntil(
      [&] {
        for (BattleScore* score : onScreen<BattleScore>()) score->confirmClicked(nullptr);
        return topTag() == kSceneExplore && explore() && explore()->arrow("Right")->isVisible();
      },
      300));
  scene = explore();
  EXPECT_EQ(scene->getPlayerLocation(), PvEMapLocation(3, 1));
  EXPECT_EQ(User::Self()->energy, energy - 5);

  // The item: its dialog, then the player chooses again.
  scene->goClicked();
  ASSERT_TRUE(settle([&] { return !onScreen<ConfirmDialog>().empty(); }));
  confirmAll();
  ASSERT_TRUE(settle([&] { return scene->arrow("Down")->isVisible(); }));
  EXPECT_EQ(User::Self()->getItemByProtoID(100001).itemNum, items + 1);

  // The box walks on by itself past the gold to the end, which passes the map.
  scene->goClicked();
  ASSERT_TRUE(settle([&] { return !onScreen<ConfirmDialog>().empty(); }));
  EXPECT_EQ(stepOrders(2), (std::vector<int>{1, 11, 12, 13, 90}));
  EXPECT_TRUE(User::Self()->hasPassedMap(kMap));
  EXPECT_EQ(User::Self()->getLevelStars(kMap), 3);
  EXPECT_EQ(User::Self()->orderId, 0);
  EXPECT_EQ(serverRole()["orderId"].asInt(), 0);
  EXPECT_EQ(serverRole()["smallBoxNum"].asInt(), 0) << "the box opened at the end";
  // The completion, the box and what came out of it, then the hub.
  ASSERT_TRUE(f.stepUntilReal(
      [&] {
        confirmAll();
        return topTag() == kSceneMainMenu;
      },
      30, 1.0f / 30));
}

TEST_F(ExploreRoad, AStepTheServerPlacesElsewhereResyncs) {
  server->server().onServlet("PVEServlet", 2, [](devserver::ServletCall&) {
    devserver::ServletReply reply = devserver::ServletReply::error(232, "elsewhere");
    reply.members["role"]["orderId"] = 11;
    return reply;
  });
  gm->selectMap(kMap);
  User::Self()->orderId = 0;
  start(kSceneExplore);
  ExploreScene* scene = explore();
  ASSERT_NE(scene, nullptr);
  scene->goClicked();
  ASSERT_TRUE(settle([&] { return !scene->isAwaitingReply() && !scene->isWalking(); }));
  EXPECT_EQ(scene->getPlayerLocation(), PvEMapLocation(5, 1)) << "the item's tile";
  EXPECT_EQ(User::Self()->orderId, 11);
  EXPECT_TRUE(scene->isConsumed(scene->getObjectsAtLocation({5, 1})[0].node.get()));
}

TEST_F(ExploreRoad, ALostBattleTheDefeatTipsGoOnFromStepsAgainAsTypeFive) {
  server->server().onServlet("PVEServlet", 2, [](devserver::ServletCall& call) {
    devserver::ServletReply reply = devserver::rules::ExploreRules::step(call);
    if (reply.members.isMember("fightMsg")) reply.members["fightMsg"]["isWin"] = 0;
    return reply;
  });
  gm->selectMap(kMap);
  User::Self()->orderId = 0;
  start(kSceneExplore);
  ExploreScene* scene = explore();
  ASSERT_NE(scene, nullptr);
  scene->goClicked();
  ASSERT_TRUE(settle([&] { return topTag() == kSceneBattle; }));
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneExplore && !onScreen<BattleScore>().empty(); }, 300));
  onScreen<BattleScore>()[0]->confirmClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return !onScreen<BattleLoseConfirmDialogForPve>().empty(); }, 5));
  onScreen<BattleLoseConfirmDialogForPve>()[0]->cancelClicked(nullptr, 0);
  ASSERT_TRUE(settle([&] { return stepOrders(5).size() == 1 && !scene->isAwaitingReply(); }));
  EXPECT_EQ(stepOrders(5), (std::vector<int>{1}));
  ASSERT_TRUE(settle([&] { return scene->arrow("Right")->isVisible(); }));
  EXPECT_EQ(scene->getPlayerLocation(), PvEMapLocation(3, 1)) << "the monster is used up, the way is open";
}

TEST_F(ExploreRoad, EveryTransferFaultOfAStepEndsCleanly) {
  gm->selectMap(kMap);
  User::Self()->orderId = 0;
  start(kSceneExplore);
  ExploreScene* scene = explore();
  ASSERT_NE(scene, nullptr);
  road_faults::Road road;
  road.route = devserver::Match::servlet("PVEServlet").withBodyType(2);
  road.post = [&] { scene->goClicked(); };
  road.waiting = [&] { return scene->isAwaitingReply(); };
  road.ownTexts = {localizedString("error18")};
  road.after = [&](bool) { EXPECT_TRUE(settle([&] { return !scene->isAwaitingReply() && !scene->isWalking(); })); };
  road.role = role;
  road_faults::run(f, *server, road);
}
