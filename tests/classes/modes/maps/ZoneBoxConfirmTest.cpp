// The closed chest's detail, opened from the chest widget through the touch router.
#include <gtest/gtest.h>

#include <string>

#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/MapPrototype.h"
#include "data/StarRewardPrototype.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextHolder.h"
#include "engine/ui/TextLabel.h"
#include "modes/maps/ZoneBox.h"
#include "modes/maps/ZoneBoxConfirm.h"
#include "runtime/GenericItemWithText.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/support/TouchInjector.h"

namespace {

// Region 1 gets three chests asking for 10, 20 and 30 stars, and five maps of 3 stars each. The 15
// earned are enough for chest 1 but not for chest 2, which is why the first test finds chest 2
// closed.
struct ZoneBoxConfirmTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    User::Self()->clear();
    auto& chests = DBTableBase<StarRewardPrototype, int>::getDBTableInstance();
    // The table is one shared instance, so rows left in it from elsewhere would be found alongside
    // these three.
    chests.clear();
    addChest(1, 10, {{999999, 500}});
    addChest(2, 20, {{999999, 2000}, {100001, 3}});
    // Five rewards over two item ids: the counts 1, 1, 2, 2, 3 tell which entries were shown and
    // in what order, where the ids alone could not.
    addChest(3, 30, {{999999, 1}, {100001, 1}, {999999, 2}, {100001, 2}, {999999, 3}});
    for (int id : {999999, 100001}) {
      ItemPrototype item;
      item.itemName = "Item_" + std::to_string(id);
      DBTableBase<ItemPrototype, int>::addData(id, item);
    }
    // 15 stars on maps 101 to 105, chest 1 claimed.
    std::string maps;
    for (int map = 101; map <= 105; ++map)
      maps += std::string(maps.empty() ? "" : ",") + "\"" + std::to_string(map) + R"(": {"iD": )" +
              std::to_string(map) + R"(, "type": 1, "regionID": 1, "levelname": "m", "levelDescribe": "d"})";
    data_testing::fillTableFromObject<MapPrototype>(data_testing::parseRapid("{" + maps + "}"));
    // The first entry carries no comma, and each map entry below brings its own in front, which
    // keeps the joined array valid JSON.
    std::string pve = R"({"modifyType": 1, "pveId": 1, "starPoint": 10})";
    for (int map = 101; map <= 105; ++map)
      pve += R"(,{"modifyType": 1, "status": 1, "starPoint": 3, "pveId": )" + std::to_string(map) + "}";
    merge(R"({"role": {"roleId": 7, "level": 9}, "pve": [)" + pve + "]}");
    start(kSceneSetting);
  }
  static void addChest(int id, int condition, std::vector<std::pair<int, int>> rewards) {
    StarRewardPrototype row;
    row.id = id;
    row.regionid = 1;
    row.condition = condition;
    row.rewards = std::move(rewards);
    DBTableBase<StarRewardPrototype, int>::addData(id, row);
  }
  static std::string textOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextHolder*>(node);
    return label ? label->text() : "<none>";
  }
  // The visible reward cells' counts, in order.
  static std::vector<std::string> rewardCounts(ZoneBoxConfirm* detail) {
    std::vector<std::string> counts;
    forEachInTree(detail, [&](engine::Node* node) {
      auto* cell = dynamic_cast<GenericItemWithText*>(node);
      if (cell && cell->isVisible()) counts.push_back(cell->numLabel()->text());
    });
    return counts;
  }
  testing_support::TouchInjector touches;
};

}  // namespace

TEST_F(ZoneBoxConfirmTest, TheClosedChestOpensItsDetailOnTheRunningScene) {
  auto* box = dynamic_cast<ZoneBox*>(loadCCB("CCBPublish/CCB/ZoneMap_Box.ccbi"));
  ASSERT_TRUE(box);
  engine::Stage::shared().running()->addChild(box);
  box->updateUI(nullptr, 1);
  f.stepFrames(2);
  // Child 2 is a position in the layout, while tag 2 is the chest number; reordering the layout's
  // children breaks this lookup.
  auto* closed = dynamic_cast<engine::TapItem*>(box->children().at(2)->childByTag(2));
  ASSERT_TRUE(closed && closed->isVisible() && closed->isEnabled());
  touches.tapNode(closed);
  f.stepFrames(2);

  std::vector<ZoneBoxConfirm*> shown = onScreen<ZoneBoxConfirm>();
  // Guards front() against an empty list, and also fails if one tap opened two details.
  ASSERT_EQ(shown.size(), 1u);
  ZoneBoxConfirm* detail = shown.front();
  EXPECT_EQ(detail->regionId(), 1);
  EXPECT_EQ(detail->chest(), 2);
  EXPECT_EQ(detail->condition(), 20);
  EXPECT_EQ(rewardCounts(detail), (std::vector<std::string>{"2000", "3"}));

  // The detail may be gone after these frames, so the check searches the screen afresh and does
  // not use the pointer.
  detail->confirmClicked(nullptr, 0);
  f.stepFrames(2);
  EXPECT_TRUE(onScreen<ZoneBoxConfirm>().empty());
}

// The third case pairs the existing chest 2 with condition 25. It still shows the name for 2 and
// the number 25 but no reward, so the rewards are not found by chest number alone.
TEST_F(ZoneBoxConfirmTest, TheDetailShowsTheStarsTheChestsNameAndItsRewards) {
  struct Case {
    int chest, condition;
    std::vector<std::string> counts;
  } cases[] = {
      {1, 10, {"500"}},
      {3, 30, {"1", "1", "2", "2"}},  // more rewards than cells: the first four
      {2, 25, {}},                    // no row of that condition: every cell hidden
  };
  for (const Case& c : cases) {
    // The detail is never added to a scene, so the Retained handle keeps it alive through the
    // checks. Everything read below is already set when make() returns.
    engine::Retained<ZoneBoxConfirm> detail(ZoneBoxConfirm::make(1, c.chest, c.condition));
    ASSERT_TRUE(detail);
    // Children in layout order: backdrop, panel, names, title, earned, slash, condition, rewards, menu.
    engine::Node* names = detail->children().at(2);
    for (int i = 1; i <= ZoneBox::kChests; ++i) EXPECT_EQ(names->childByTag(i)->isVisible(), i == c.chest) << i;
    // The earned stars come from the fixture's 5 x 3 and stay the same whichever chest is asked
    // for.
    EXPECT_EQ(textOf(detail->children().at(4)), "15");
    EXPECT_EQ(textOf(detail->children().at(6)), std::to_string(c.condition));
    EXPECT_EQ(rewardCounts(detail.get()), c.counts) << c.chest;
  }
}
