// The tower's cells over their packaged layouts.
#include <gtest/gtest.h>

#include "engine/layout/Timelines.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "modes/tower/GAFightCell.h"
#include "modes/tower/GAHeroCell.h"
#include "modes/tower/GAHeroFormationCell.h"
#include "modes/tower/GAHeroSelectCell.h"
#include "modes/tower/GAInviteFriendCell.h"
#include "modes/tower/GAMapCell.h"
#include "modes/tower/GAStarCell.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct GACells : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    start(kSceneSetting);
  }
};

// Follows the tags downward, one child per tag, and asks only the last node whether it is visible.
// A missing tag anywhere gives false, so an EXPECT_FALSE on this also holds when the path does not
// exist.
bool visible(engine::Node* root, std::initializer_list<int> tags) {
  for (int tag : tags) root = root ? root->childByTag(tag) : nullptr;
  return root && root->isVisible();
}

std::string text(engine::Node* node) {
  auto* label = dynamic_cast<engine::TextLabel*>(node);
  return label ? label->text() : "<none>";
}

Json::Value parse(const std::string& text) {
  Json::Value out;
  Json::Reader().parse(text, out);
  return out;
}

}  // namespace

TEST_F(GACells, HeroCellBloodAtZeroOrBelowIsDead) {
  engine::Retained<GAHeroCell> cell(GAHeroCell::make());
  ASSERT_NE(cell.get(), nullptr);
  cell->setBlood(30, 60);
  EXPECT_FALSE(cell->getIsDead());
  EXPECT_TRUE(visible(cell.get(), {4}));
  EXPECT_FALSE(visible(cell.get(), {5}));
  // Zero is already dead, and so is an overshoot below it; tags 4 and 5 swap as the live and the
  // dead look.
  for (int current : {0, -5}) {
    cell->setBlood(current, 60);
    EXPECT_TRUE(cell->getIsDead()) << current;
    EXPECT_TRUE(visible(cell.get(), {5})) << current;
    EXPECT_FALSE(visible(cell.get(), {4})) << current;
  }
  int clicks = 0;
  cell->setClickDelegate([&](GAHeroCell* clicked) { clicks += clicked == cell.get(); });
  cell->onClickCheckHero(nullptr);
  EXPECT_EQ(clicks, 1);
  // The cell is still dead from -5 here, so the null card has to clear that state as well as hide
  // what is under tag 1.
  cell->setCard(Card::NullCard());
  EXPECT_FALSE(visible(cell.get(), {1}));
  EXPECT_FALSE(cell->getIsDead());
}

// The order of the cases matters, because one cell serves them all: 4 and -1 are expected to leave
// the two stars set by the first case. Then 0 and 3, the ends of the range, take effect.
TEST_F(GACells, StarCountsOutsideZeroToThreeChangeNothing) {
  engine::Retained<GAStarCell> stars(GAStarCell::make());
  ASSERT_NE(stars.get(), nullptr);
  struct Case {
    int count;
    bool shown[3];
  } cases[] = {{2, {true, true, false}},
               {4, {true, true, false}},
               {-1, {true, true, false}},
               {0, {false, false, false}},
               {3, {true, true, true}}};
  for (const Case& c : cases) {
    stars->setDisplayStar(c.count);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(visible(stars.get(), {k, 1}), c.shown[k - 1]) << c.count << " " << k;
  }
}

TEST_F(GACells, MapCellPlaysTheStarTimelinesInSequence) {
  engine::Retained<GAMapCell> cell(GAMapCell::make());
  ASSERT_NE(cell.get(), nullptr);
  engine::Stage::shared().running()->addChild(cell.get());
  cell->setCheckPoint(7);
  EXPECT_EQ(text(cell->childByTag(40)), "7");
  engine::Timelines* timelines = engine::Timelines::of(cell->starCell());
  ASSERT_NE(timelines, nullptr);
  cell->setPlayAnimation(3);
  // star1 has to be running as soon as setPlayAnimation returns, since the list is seeded before
  // any frame is stepped.
  std::vector<std::string> played{timelines->running()};
  // At most 200 frames, and a fourth name ends the loop early, so an extra timeline shows up as a
  // mismatch and not as an endless wait.
  for (int frame = 0; frame < 200 && played.size() < 4; ++frame) {
    f.stepFrames(1);
    // Only a change of name is recorded, and moments with nothing running are passed over; the
    // same timeline played twice in a row would count once.
    if (!timelines->running().empty() && timelines->running() != played.back()) played.push_back(timelines->running());
    if (timelines->running().empty() && timelines->lastCompleted() == "star3") break;
  }
  EXPECT_EQ(played, (std::vector<std::string>{"star1", "star2", "star3"}));
  cell->setPlayAnimation(0);
  EXPECT_EQ(timelines->running(), "Default Timeline");
}

TEST_F(GACells, FightCellHidesTheSurplusHeroCells) {
  engine::Retained<GAFightCell> cell(GAFightCell::make());
  ASSERT_NE(cell.get(), nullptr);
  cell->setGAHero({5, 6}, {300101, 300201}, {1, 2});
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(visible(cell.get(), {10, i}), i <= 2) << i;
  EXPECT_EQ(text(cell->childByTag(13)), "2");
  // The first number goes to the label at tag 12, the second decides how many of the three marks
  // under tag 11 show.
  cell->setInfo(4, 2);
  EXPECT_EQ(text(cell->childByTag(12)), "4");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(visible(cell.get(), {11, i}), i <= 2) << i;
  cell->setState(true, false);
  EXPECT_TRUE(visible(cell.get(), {14}));
}

TEST_F(GACells, FormationCellTagsLockAndSelectCellMarks) {
  engine::Retained<GAHeroFormationCell> cell(GAHeroFormationCell::make());
  ASSERT_NE(cell.get(), nullptr);
  // at_IAR picks the sixth of seven marks. An unknown tag then has to hide that one too, not leave
  // it standing.
  cell->setPropertyTag("at_IAR");
  for (int t = 1; t <= 7; ++t) EXPECT_EQ(visible(cell.get(), {1, 3, t}), t == 6) << t;
  cell->setPropertyTag("other");
  for (int t = 1; t <= 7; ++t) EXPECT_FALSE(visible(cell.get(), {1, 3, t})) << t;
  // The limit is inclusive: for a user at level 9, say, a site asking for 10 is locked and one
  // asking for 9 is open.
  int level = User::Self()->level + 1;
  cell->setState(level);
  EXPECT_FALSE(cell->checkState());
  EXPECT_TRUE(visible(cell.get(), {1, 6}));
  level = User::Self()->level;
  cell->setState(level);
  EXPECT_TRUE(cell->checkState());
  EXPECT_FALSE(visible(cell.get(), {1, 6}));

  engine::Retained<GAHeroSelectCell> select(GAHeroSelectCell::make());
  ASSERT_NE(select.get(), nullptr);
  select->setInfo();
  select->setMainTagVisible(true);
  select->setMaskVisible(true);
  EXPECT_TRUE(visible(select.get(), {1, 6}));
  EXPECT_TRUE(visible(select.get(), {1, 4}));
  EXPECT_FALSE(visible(select.get(), {1, 7}));
}

TEST_F(GACells, InviteFriendCellShowsOnlyTheGivenEquipment) {
  engine::Retained<GAInviteFriendCell> cell(GAInviteFriendCell::make());
  ASSERT_NE(cell.get(), nullptr);
  cell->setInfo(parse(R"({"roleName": "Rook", "roleLevel": 12, "cardLevel": 9, "skin_id": 300101, "cardRarity": 2,
                          "equips": [{"equipId": 1, "equipLevel": 3}, {"equipId": 2, "equipLevel": 4}]})"));
  EXPECT_EQ(text(cell->childByTag(30)), "Rook");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(visible(cell.get(), {20 + i}), i < 2) << i;
  // Tag 21 is the second slot, so its level is the 4 of the second equipment.
  EXPECT_EQ(text(cell->childByTag(21)->childByTag(2)->childByTag(1)), "4");
  // A null value is ignored and does not clear the cell, so the earlier name stays.
  cell->setInfo(Json::Value());
  EXPECT_EQ(text(cell->childByTag(30)), "Rook");
}
