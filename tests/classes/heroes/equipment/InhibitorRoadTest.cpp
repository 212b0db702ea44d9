// The hero equipment screen against the local server's demo world over loopback: a put-on and an improve from
// the screen change the server's state and, through the replies, the player object.
#include <gtest/gtest.h>

#include <vector>

#include "base/LoadCCB.h"
#include "data/EquipPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "heroes/equipment/InhibitorScene.h"
#include "tests/classes/battle/PackageTables.h"
#include "tests/classes/heroes/DemoServerFixture.h"

namespace {

struct InhibitorRoad : DemoServerFixture {
  void SetUp() override {
    DemoServerFixture::SetUp();
    const std::string source = VALEMOOR_SOURCE_DIR;
    ASSERT_TRUE(battle_testing::fillPackageTable<EquipPrototype>(source, "equip.json"));
    ASSERT_TRUE(battle_testing::fillPackageTable<RoleExpPrototype>(source, "role_exp.json"));
    WorldParPrototype::shared().maxequiplv = 20;  // the zone's world parameter
    screen = dynamic_cast<InhibitorScene*>(loadCCB(InhibitorScene::kLayout));
    ASSERT_NE(screen.get(), nullptr);
    scene->addChild(screen.get());
    f.step();
  }
  engine::Retained<InhibitorScene> screen;
};

}  // namespace

TEST_F(InhibitorRoad, PutAPieceOnThenImproveItFromTheScreen) {
  ASSERT_EQ(screen->getActiveCard().id, 1) << "the hero at site 1 comes first";
  ASSERT_TRUE(screen->slot(3).isNull());

  // The empty fourth position, then the unworn piece 3 from the list.
  screen->equipClicked(screen->positionItem(3));
  f.step();
  screen->equipCellSelectedFromList(User::Self()->getEquipByDBId(3));
  ASSERT_TRUE(waitUntil([] { return User::Self()->getEquipByDBId(3).cardId == 1; }));
  EXPECT_EQ(serverPiece(3)["cardId"].asInt(), 1);
  EXPECT_EQ(serverPiece(3)["equipPos"].asInt(), 4);
  EXPECT_EQ(User::Self()->getEquipByDBId(3).equipPos, 4);
  EXPECT_EQ(screen->slot(3).id, 3);
  EXPECT_EQ(screen->getActiveCard().id, 1);

  // Its detail improves it continuously.
  const int gold = serverGold();
  screen->equipClicked(screen->positionItem(3));
  f.step();
  EquipDetail* detail = nullptr;
  for (engine::Node* child : screen->children())
    if (auto* d = dynamic_cast<EquipDetail*>(child)) detail = d;
  ASSERT_NE(detail, nullptr);
  detail->rightButtonClicked(nullptr);
  ASSERT_TRUE(waitUntil([&] { return screen->resultDialog() != nullptr; }));
  const int level = serverPiece(3)["equipLevel"].asInt();
  EXPECT_GT(level, 1);
  EXPECT_EQ(User::Self()->getEquipByDBId(3).equipLevel, level);
  EXPECT_EQ(screen->slot(3).equipLevel, level);
  EXPECT_EQ(screen->resultDialog()->after().equipLevel, level);
  EXPECT_LT(serverGold(), gold);
  EXPECT_EQ(User::Self()->gold, serverGold());
}
