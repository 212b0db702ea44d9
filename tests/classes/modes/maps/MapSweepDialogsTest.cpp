/*
 * Checks the sweep dialogs for campaign and cave maps against a small map table. The fixture
 * clears the user, fills the table and the energy cost, and starts a scene; each test then merges
 * role and progress data, makes a dialog, adds it to the running scene and reads its panel by tag
 * or child position. Data goes in before make because the dialog's texts and locks are worked out
 * from it. Sweeps are counted as POST requests, other outcomes as dialogs found on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/ChallengePrototype.h"
#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "modes/maps/CaveSweepConfirm.h"
#include "modes/maps/PveSweepConfirm.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "modes/maps/SweepConfirmMap.h"
#include "net/HttpHost.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/support/FakeHttp.h"

namespace {

constexpr const char* kZone = "http://zone.test";

// Campaign map 101 (two drops, cost 5) after 100; cave 199 after 105 at level 5, three plays a day.
const char* const kMaps = R"({
  "100": {"iD": 100, "type": 1, "regionID": 1, "levelname": "mapname100", "levelDescribe": "d", "pre_level": 0, "lvRule": 1},
  "101": {"iD": 101, "type": 1, "regionID": 1, "levelname": "mapname101", "levelDescribe": "d", "pre_level": 100, "lvRule": 1,
          "dropIcon1": "Item_EnergySmall", "dropIcon2": "100004", "dropIcon3": "0", "dropIcon4": ""},
  "105": {"iD": 105, "type": 1, "regionID": 1, "levelname": "mapname105", "levelDescribe": "d", "pre_level": 101, "lvRule": 1},
  "199": {"iD": 199, "type": 2, "regionID": 1, "levelname": "mapname199", "levelDescribe": "mapdesc199",
          "pre_level": 105, "lvRule": 5, "dailyRule": 3, "dropIcon1": "Item_GoldPouch", "dropIcon2": "Item_Torch"}})";

std::string textOf(engine::Node* node) {
  auto* label = dynamic_cast<engine::TextLabel*>(node);
  return label ? label->text() : "<none>";
}

struct MapSweepDialogsTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    HttpHost::Host()->setBaseAddress(kZone);
    HttpHost::Host()->setSessionId("S1");
    // The User is one shared object, so progress from an earlier test has to go before new data is
    // merged.
    User::Self()->clear();
    data_testing::fillTableFromObject<MapPrototype>(data_testing::parseRapid(kMaps));
    ChallengePrototype cost;
    cost.pveid = 101;
    cost.energy = 5;
    DBTableBase<ChallengePrototype, int>::addData(101, cost);
    texts(R"({"1": {"stringId": "mapname105", "zh": "Iron Gate"},
              "2": {"stringId": "show100004", "zh": "Rare stone"}})");
    start(kSceneSetting);
  }
  template <class T>
  T* shown(T* dialog) {
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return nullptr;
    engine::Stage::shared().running()->addChild(dialog);
    dialog->show(0);
    f.stepFrames(2);
    return dialog;
  }
  std::size_t sweeps() const { return http->count(engine::HttpMethod::Post, std::string(kZone) + "/PVEServlet"); }
  // Tag paths of the dialogs' layouts.
  static engine::Node* panel(engine::Node* dialog) { return dialog->childByTag(1); }
};

}  // namespace

TEST_F(MapSweepDialogsTest, TheCampaignSweepSendsOnlyWhenTheEnergyCoversTheCost) {
  // The cost of map 101 is 5, and energy equal to it is enough.
  struct Case {
    int energy;
    bool sends;
  } cases[] = {{5, true}, {4, false}};
  for (const Case& c : cases) {
    merge(R"({"role": {"roleId": 7, "level": 9, "energy": )" + std::to_string(c.energy) + "}}");
    // The request count runs on across the cases, so each case looks at the difference.
    const std::size_t before = sweeps();
    PveSweepConfirm* dialog = shown(PveSweepConfirm::make(101));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(textOf(panel(dialog)->children().at(1)), std::to_string(c.energy));
    dialog->confirmClicked(nullptr);
    f.stepFrames(2);
    EXPECT_EQ(sweeps() - before, c.sends ? 1u : 0u) << c.energy;
    EXPECT_EQ(onScreen<RunOutOfEnergy>().size(), c.sends ? 0u : 1u) << c.energy;
    for (engine::Node* n : onScreen<RunOutOfEnergy>()) n->removeFromParent(true);
    dialog->removeFromParent(true);
  }
}

TEST_F(MapSweepDialogsTest, DropSlotsBeyondTheMapsValuesAreHiddenOrRemoved) {
  merge(R"({"role": {"roleId": 7, "level": 9, "energy": 9}})");
  PveSweepConfirm* campaign = shown(PveSweepConfirm::make(101));
  ASSERT_TRUE(campaign);
  // The campaign panel keeps its four slots and hides the two without a usable value, while the
  // cave panel below removes its spare slots, so there the child count tells.
  engine::Node* holder = panel(campaign)->children().at(3);
  ASSERT_EQ(holder->children().size(), 4u);
  EXPECT_TRUE(holder->childByTag(1)->isVisible());
  EXPECT_TRUE(holder->childByTag(2)->isVisible());
  EXPECT_FALSE(holder->childByTag(3)->isVisible());
  EXPECT_FALSE(holder->childByTag(4)->isVisible());
  // The value 100004 is named by the text under show100004, the value with a prefix in front.
  EXPECT_EQ(textOf(holder->childByTag(2)->childByTag(1)), "Rare stone") << "a number of no row's range";
  EXPECT_FALSE(holder->childByTag(2)->childByTag(2)->isVisible()) << "no rarity frame";

  SweepConfirmMap* cave = shown(SweepConfirmMap::make(199));
  ASSERT_TRUE(cave);
  engine::Node* icons = panel(cave)->childByTag(4);
  EXPECT_EQ(icons->children().size(), 2u) << "slots 3 to 8 removed";
}

TEST_F(MapSweepDialogsTest, TheCaveDialogCountsTodaysTriesAndSaysWhatKeepsItClosed) {
  merge(R"({"role": {"roleId": 7, "level": 9}, "pve": [
    {"modifyType": 1, "pveId": 100, "status": 1, "starPoint": 3},
    {"modifyType": 1, "pveId": 101, "status": 1, "starPoint": 3},
    {"modifyType": 1, "pveId": 105, "status": 1, "starPoint": 3},
    {"modifyType": 1, "pveId": 199, "status": 1, "starPoint": 3, "count": 3}]})");
  // Map 105 is passed and level 9 covers 5, so neither lock block shows. Three plays of three
  // leave 0 tries, which disables the confirm item but not the sweep.
  SweepConfirmMap* open = shown(SweepConfirmMap::make(199));
  ASSERT_TRUE(open);
  engine::Node* p = panel(open);
  EXPECT_EQ(textOf(p->childByTag(3)->children().at(1)), "0");
  auto* confirm = dynamic_cast<engine::TapItem*>(p->childByTag(10)->children().at(2));
  ASSERT_TRUE(confirm);
  EXPECT_FALSE(confirm->isEnabled());
  open->sweepClicked(nullptr);
  EXPECT_EQ(onScreen<CaveSweepConfirm>().size(), 1u) << "the sweep still works";
  EXPECT_FALSE(p->childByTag(8)->isVisible());
  EXPECT_FALSE(p->childByTag(9)->isVisible());

  // Clearing drops the passed maps; a merge alone would leave 105 passed.
  User::Self()->clear();
  merge(R"({"role": {"roleId": 7, "level": 2}, "pve": [{"modifyType": 1, "pveId": 100, "status": 1}]})");
  // Both conditions fail, level 2 below 5 and 105 not passed. Block 8 covers the two, naming the
  // level and the map, and block 9 is left for a level that is too low by itself.
  SweepConfirmMap* locked = shown(SweepConfirmMap::make(199));
  ASSERT_TRUE(locked);
  p = panel(locked);
  EXPECT_TRUE(p->childByTag(8)->isVisible());
  EXPECT_FALSE(p->childByTag(9)->isVisible());
  EXPECT_EQ(textOf(p->childByTag(8)->childByTag(1)), "5");
  EXPECT_EQ(textOf(p->childByTag(8)->childByTag(2)), "Iron Gate");
  EXPECT_FALSE(p->childByTag(2) && p->children().at(1)->isVisible()) << "the description gives way";
  // The cave sweep dialog opened earlier is still on the scene, so the count is compared instead
  // of expected to be zero.
  const std::size_t caves = onScreen<CaveSweepConfirm>().size();
  locked->sweepClicked(nullptr);
  EXPECT_EQ(onScreen<CaveSweepConfirm>().size(), caves) << "a map not passed gets a hint, not the sweep";

  User::Self()->clear();
  // Passing 105 is enough though 100 and 101 are not passed: the map directly before 199 counts,
  // not the chain behind it.
  merge(R"({"role": {"roleId": 7, "level": 2}, "pve": [{"modifyType": 1, "pveId": 105, "status": 1}]})");
  SweepConfirmMap* low = shown(SweepConfirmMap::make(199));
  ASSERT_TRUE(low);
  EXPECT_FALSE(panel(low)->childByTag(8)->isVisible());
  EXPECT_EQ(textOf(panel(low)->childByTag(9)->childByTag(1)), "5");
}
