/*
 * Builds region 1's map dialog from an in-memory map table and checks which map it selects, which
 * buttons it disables and what its detail panel shows. The player's passed maps and level are
 * merged into the shared User before the dialog is created, since they decide which maps are open.
 * The panel's parts are reached by numeric child tags, so the tests depend on that tag layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/MapPrototype.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "modes/RegionMapScene.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

// Region 1's maps 101 to 105, each behind the one before, levels 1 to 5.
const char* const kMaps = R"({
  "100": {"iD": 100, "type": 1, "regionID": 1, "levelname": "mapname100", "levelDescribe": "mapdesc100",
          "pre_level": 0, "lvRule": 1},
  "101": {"iD": 101, "type": 1, "regionID": 1, "levelname": "mapname101", "levelDescribe": "mapdesc101",
          "pre_level": 100, "lvRule": 1, "dropIcon1": "Item_EnergySmall"},
  "102": {"iD": 102, "type": 1, "regionID": 1, "levelname": "mapname102", "levelDescribe": "mapdesc102",
          "pre_level": 101, "lvRule": 2},
  "103": {"iD": 103, "type": 1, "regionID": 1, "levelname": "mapname103", "levelDescribe": "mapdesc103",
          "pre_level": 102, "lvRule": 3},
  "104": {"iD": 104, "type": 1, "regionID": 1, "levelname": "mapname104", "levelDescribe": "mapdesc104",
          "pre_level": 103, "lvRule": 9},
  "105": {"iD": 105, "type": 1, "regionID": 1, "levelname": "mapname105", "levelDescribe": "mapdesc105",
          "pre_level": 104, "lvRule": 9}})";

struct RegionMapSceneTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    // User is shared between tests and progress() merges into it, so progress left from an earlier
    // test would open further maps.
    User::Self()->clear();
    data_testing::fillTableFromObject<MapPrototype>(data_testing::parseRapid(kMaps));
    texts(R"({"1": {"stringId": "mapname101", "zh": "Old Mill Road"},
              "2": {"stringId": "mapname102", "zh": "Whispering Woods"},
              "3": {"stringId": "mapdesc102", "zh": "Trees that talk"}})");
    start(kSceneSetting);
  }
  // Passed maps up to `last`, at a role level.
  static void progress(int last, int level) {
    std::string pve;
    // The passed maps start at 100 because map 101 names it as its previous one. For example,
    // progress(101, 5) marks 100 and 101 as passed at level 5.
    for (int map = 100; map <= last; ++map)
      pve += std::string(pve.empty() ? "" : ",") + R"({"modifyType": 1, "status": 1, "starPoint": 3, "pveId": )" +
             std::to_string(map) + "}";
    merge(R"({"role": {"roleId": 7, "level": )" + std::to_string(level) + R"(}, "pve": [)" + pve + "]}");
  }
  static std::vector<int> selectedButtons(RegionMapScene* dialog) {
    // The chosen map is recognised by its button being disabled. A missing panel or button adds
    // nothing, so an empty result can also mean that the buttons were not found.
    std::vector<int> disabled;
    engine::Node* panel = dialog->childByTag(1);
    engine::Node* levels = panel ? panel->childByTag(1) : nullptr;
    for (int map : dialog->getMapIds()) {
      // Level buttons carry their map id as tag.
      auto* item = levels ? dynamic_cast<engine::TapItem*>(levels->childByTag(map)) : nullptr;
      if (item && !item->isEnabled()) disabled.push_back(map);
    }
    return disabled;
  }
};

std::string textOf(engine::Node* node) {
  auto* label = dynamic_cast<engine::TextLabel*>(node);
  return label ? label->text() : "<none>";
}

}  // namespace

TEST_F(RegionMapSceneTest, LayoutNamesTakeTheRegionInThreeDigits) {
  EXPECT_EQ(RegionMapScene::layoutFile(1), "CCBPublish/CCB/ZoneMap_001_NewNew.ccbi");
  EXPECT_EQ(RegionMapScene::layoutFile(2), "CCBPublish/CCB/ZoneMap_002_NewNew.ccbi");
  EXPECT_EQ(RegionMapScene::layoutFile(-1), "");
  EXPECT_EQ(RegionMapScene::layoutFile(1000), "");
  // 77 is within the three-digit range, so a null layer here comes from the region and not from
  // the range check that rejects -1 and 1000.
  EXPECT_EQ(RegionMapScene::createLayer(77), nullptr) << "a region without a layout";
}

TEST_F(RegionMapSceneTest, OpensOnTheLastMapBeforeTheFirstClosedOne) {
  struct Case {
    int passed, level, selected;
  };
  // With 101 passed at level 5, map 102 is open (level 2) but 103 still waits for 102, so 102 is
  // selected. With 103 passed at level 9, 104 is open and 105 waits for 104. Once 105 is passed no
  // map is closed, and the last one is taken.
  for (const Case& c : {Case{101, 5, 102}, Case{100, 1, 101}, Case{103, 9, 104}, Case{105, 9, 105}}) {
    // Without this, the maps passed in the first case would still count in the second, which
    // expects only 100 to be passed.
    User::Self()->clear();
    progress(c.passed, c.level);
    engine::Retained<RegionMapScene> dialog(RegionMapScene::createLayer(1));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getRegionId(), 1);
    EXPECT_EQ(dialog->getMapIds(), (std::vector<int>{101, 102, 103, 104, 105}));
    EXPECT_EQ(dialog->getSelectedMap(), c.selected) << c.passed;
  }
}

TEST_F(RegionMapSceneTest, SelectingAMapLeavesOnlyItsButtonChosenAndFillsItsDetail) {
  progress(101, 5);
  engine::Retained<RegionMapScene> dialog(RegionMapScene::createLayer(1));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(selectedButtons(dialog.get()), (std::vector<int>{102}));
  dialog->setRadioButton(101);
  EXPECT_EQ(selectedButtons(dialog.get()), (std::vector<int>{101}));
  dialog->make(102);
  engine::Node* panel = dialog->childByTag(1);
  ASSERT_TRUE(panel);
  EXPECT_EQ(textOf(panel->childByTag(2)), "Whispering Woods");
  EXPECT_EQ(textOf(panel->childByTag(3)), "Trees that talk");
  EXPECT_TRUE(panel->childByTag(3)->isVisible());
  EXPECT_FALSE(panel->childByTag(8)->isVisible()) << "no lock on an open map";
  EXPECT_FALSE(panel->childByTag(9)->isVisible());
}

TEST_F(RegionMapSceneTest, AClosedMapSaysWhatKeepsItClosed) {
  // Maps up to 102 are passed at level 2. Map 103 then lacks only its level, 3, while 104 lacks
  // both its previous map and its level, 9; for 104 the node tagged 8 is shown and the one tagged
  // 9 stays hidden.
  progress(102, 2);
  engine::Retained<RegionMapScene> dialog(RegionMapScene::createLayer(1));
  ASSERT_TRUE(dialog);
  engine::Node* panel = dialog->childByTag(1);
  dialog->make(104);  // its previous map is not passed
  EXPECT_FALSE(panel->childByTag(3)->isVisible()) << "the description gives way";
  EXPECT_TRUE(panel->childByTag(8)->isVisible());
  EXPECT_FALSE(panel->childByTag(9)->isVisible());
  EXPECT_EQ(textOf(panel->childByTag(8)->childByTag(1)), "9");
  dialog->make(103);  // passed before, level too low
  EXPECT_FALSE(panel->childByTag(8)->isVisible());
  EXPECT_TRUE(panel->childByTag(9)->isVisible());
  EXPECT_EQ(textOf(panel->childByTag(9)->childByTag(1)), "3");
}
