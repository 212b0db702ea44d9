// The equipment models against the local server's demo world over loopback: each request changes the
// server's state and, through the reply, the player object.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/User.h"
#include "devserver/World.h"
#include "engine/services/Notifier.h"
#include "heroes/equipment/EquipModel.h"
#include "heroes/equipment/SwapModel.h"
#include "tests/classes/heroes/DemoServerFixture.h"

using devserver::World;

namespace {

// An empty object whose only use is to be the registered party for the notifier.
class Observer : public engine::RefCounted {};

// Starts from the demo server fixture and records the names of the success notifications, without
// payloads. Failures are not observed, so a refused request shows up as a wait that runs out.
struct EquipRoad : DemoServerFixture {
  void SetUp() override {
    DemoServerFixture::SetUp();
    observer = new Observer();
    // Drops the reference from creation, which leaves the handle as the only owner.
    observer->release();
    for (const char* name : {EquipModel::kEquipSold, EquipModel::kEquipPutOnTookOff, notification::kEquipImproved,
                             notification::kEquipContImproved, notification::kSwapEquip}) {
      engine::Notifier::shared().observe(observer.get(), name,
                                         [this, name](engine::RefCounted*) { posted.push_back(name); });
    }
  }
  // The count is the total since the test began, not the number of new ones, so successive waits
  // pass 1, 2, 3 and so on.
  bool waitFor(std::size_t count) {
    return waitUntil([&] { return posted.size() >= count; });
  }
  engine::Retained<Observer> observer;
  std::vector<std::string> posted;
};

}  // namespace

TEST_F(EquipRoad, ImproveOnceAndContinuously) {
  auto model = EquipModel::make(User::Self()->getEquipByDBId(3));
  model->improve();
  ASSERT_TRUE(waitFor(1));
  EXPECT_EQ(posted.back(), "EquipImproved");
  EXPECT_EQ(serverPiece(3)["equipLevel"].asInt(), 2);
  EXPECT_EQ(User::Self()->getEquipByDBId(3).equipLevel, 2);
  EXPECT_EQ(model->getEquip().equipLevel, 2);
  // One request takes the piece from level 2 up to the cap; the server does the repeating, and
  // only one notification follows.
  model->contImprove();
  ASSERT_TRUE(waitFor(2));
  EXPECT_EQ(posted.back(), "EquipContImproved");
  int level = serverPiece(3)["equipLevel"].asInt();
  EXPECT_EQ(level, 9) << "the role level's cap";
  EXPECT_EQ(User::Self()->getEquipByDBId(3).equipLevel, level);
  EXPECT_EQ(User::Self()->gold, serverGold());
}

TEST_F(EquipRoad, SellPutOnTakeOffAndSwap) {
  auto sold = EquipModel::make(User::Self()->getEquipByDBId(11));
  sold->sell();
  ASSERT_TRUE(waitFor(1));
  EXPECT_TRUE(serverPiece(11).isNull());
  EXPECT_TRUE(User::Self()->getEquipByDBId(11).isNull());

  auto piece = EquipModel::make(User::Self()->getEquipByDBId(13));
  piece->putOnForCard(1, -1);  // hero 1 wears pieces at positions 1 and 2
  ASSERT_TRUE(waitFor(2));
  EXPECT_EQ(serverPiece(13)["cardId"].asInt(), 1);
  EXPECT_EQ(serverPiece(13)["equipPos"].asInt(), 3);
  EXPECT_EQ(User::Self()->getEquipByDBId(13).equipPos, 3);
  // Works on the same model, which by now holds the hero and position it got from the put-on
  // reply.
  piece->takeOff();
  ASSERT_TRUE(waitFor(3));
  EXPECT_EQ(serverPiece(13)["cardId"].asInt(), 0);
  EXPECT_EQ(User::Self()->getEquipByDBId(13).cardId, 0);

  SwapModel::make(1)->swapWith(2);  // no holder: the reply still reaches the player
  // The dropped model posts nothing, so the wait looks at the player instead, and the recorded
  // count stays at 3.
  ASSERT_TRUE(f.stepUntilReal([] { return User::Self()->getEquipByDBId(1).cardId == 2; }, 30, 0.001f));
  EXPECT_EQ(serverPiece(1)["cardId"].asInt(), 2);
  EXPECT_EQ(serverPiece(4)["cardId"].asInt(), 1);
  std::shared_ptr<SwapModel> swap = SwapModel::make(1);
  // Swaps the two heroes back, so piece 1 returns to hero 1 and piece 4 to hero 2. This model is
  // held, so its notification is the fourth.
  swap->swapWith(2);
  ASSERT_TRUE(waitFor(4));
  EXPECT_EQ(posted.back(), "SwapEquip");
  EXPECT_EQ(serverPiece(1)["cardId"].asInt(), 1);
  EXPECT_EQ(User::Self()->getEquipByDBId(1).cardId, 1);
  EXPECT_EQ(User::Self()->getEquipByDBId(4).cardId, 2);
}
