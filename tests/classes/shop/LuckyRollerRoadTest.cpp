// The lucky roller's spin over the channel of the local server's demo world.
#include <gtest/gtest.h>

#include "engine/scene/Stage.h"
#include "net/WebSocketDelegate.h"
#include "shop/LuckyRollerScene.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/social/SocialRoad.h"

namespace {

struct LuckyRollerRoad : SocialRoad {
  LuckyRollerScene* open() {
    gm->pushSceneWithID(kSceneLuckyRoller, kTransitionNone);
    LuckyRollerScene* screen = nullptr;
    EXPECT_TRUE(f.stepUntil([&] { return (screen = findIn<LuckyRollerScene>(engine::Stage::shared().top())); }, 5));
    if (!screen) return nullptr;
    screen->setInfo();  // as the activity's entry does: the wheel, then the player's own state
    settle();
    return screen;
  }
};

}  // namespace

TEST_F(LuckyRollerRoad, EveryChannelFaultOfASpinEndsCleanly) {
  LuckyRollerScene* screen = open();
  ASSERT_NE(screen, nullptr);
  road_faults::Road road = road_faults::overTheChannel(LuckyRollerScene::kMessage);
  road.route.withBodyType(1);
  road.post = [&] { screen->requestLuckyRoller(1); };
  // A spin is counted in the player's limits, whatever its prize.
  road.fields = [] {
    const User& u = *User::Self();
    return "spins " + std::to_string(u.getLimits(LuckyRollerScene::kSpinsLimit)) + " free spins used " +
           std::to_string(u.getLimits(LuckyRollerScene::kFreeSpinsLimit));
  };
  road.role = role;
  road.after = [&](bool whole) {
    if (!whole) return;
    EXPECT_TRUE(f.stepUntil([&] { return screen->remainingSteps() < 0; }, 30)) << "the light stops";
    f.stepFor(2.0f);
    closeDialogs();
  };
  road_faults::run(f, *server, road);
  const std::int64_t id = role;
  EXPECT_EQ(User::Self()->coin,
            server->server().run([id](devserver::World& w) { return w.player(id)->roleInt("coin"); }));
}
