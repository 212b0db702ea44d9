// The twisted fate's draw against the local server's demo world over loopback.
#include <gtest/gtest.h>

#include "engine/scene/Stage.h"
#include "shop/TwistedFateScene.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"

namespace {

class TwistedFateRoad : public VeteranWorld {
 protected:
  // The screen with its candidates dealt and every pick of the day made.
  TwistedFateScene* openAndPick() {
    start(kSceneTwistedFate);
    TwistedFateScene* screen = nullptr;
    EXPECT_TRUE(f.stepUntil([&] { return (screen = findIn<TwistedFateScene>(engine::Stage::shared().top())); }, 5));
    if (!screen) return nullptr;
    EXPECT_TRUE(f.stepUntilReal([&] { return screen->state() == TwistedFateScene::kPicking; }, 20, 0.001f));
    while (screen->state() == TwistedFateScene::kPicking) screen->drawnOneCard();
    return screen;
  }
};

}  // namespace

TEST_F(TwistedFateRoad, EveryTransferFaultOfADrawEndsCleanly) {
  TwistedFateScene* screen = openAndPick();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->state(), TwistedFateScene::kAllPicked);
  road_faults::Road road;
  road.route = devserver::Match::servlet("RoleBaseServlet").withBodyType(11);
  road.post = [&] { screen->actionClicked(nullptr); };
  road.fields = [&] { return "state " + std::to_string(screen->state()); };
  road.role = role;
  road_faults::run(f, *server, road);
  EXPECT_EQ(screen->state(), TwistedFateScene::kDrawn);
}
