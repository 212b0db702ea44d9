/*
 * Checks the region map dialog: RegionMapScene lists a region's maps as ZoneMapCell nodes, picks
 * one and fills the detail panel, and its ZoneBox offers the region's star chests. A test first
 * merges progress, then makes the dialog, since the starting selection and the locks are worked
 * out from the passed maps and the role level. Presses go through touches or direct calls, and
 * after a later merge updateUI brings the chest widget up to date. Selection is also read back
 * from the cells, the chosen map being the one whose button is disabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/GameNames.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/MapPrototype.h"
#include "data/StarRewardPrototype.h"
#include "engine/layout/LayoutNames.h"
#include "engine/services/Notifier.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TapMenu.h"
#include "engine/ui/TextLabel.h"
#include "modes/maps/RegionMapScene.h"
#include "modes/maps/ZoneBox.h"
#include "modes/maps/ZoneMapCell.h"
#include "net/HttpHost.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "runtime/RuntimeLinks.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/TouchInjector.h"

namespace {

// Region 1's maps 106 to 110 as its layout holds them, each behind the one before (105 first), levels 1 to 9.
const char* const kMaps = R"({
  "105": {"iD": 105, "type": 1, "regionID": 1, "levelname": "mapname105", "levelDescribe": "mapdesc105",
          "pre_level": 0, "lvRule": 1},
  "106": {"iD": 106, "type": 1, "regionID": 1, "levelname": "mapname106", "levelDescribe": "mapdesc106",
          "pre_level": 105, "lvRule": 1, "dropIcon1": "Item_EnergySmall"},
  "107": {"iD": 107, "type": 1, "regionID": 1, "levelname": "mapname107", "levelDescribe": "mapdesc107",
          "pre_level": 106, "lvRule": 2},
  "108": {"iD": 108, "type": 1, "regionID": 1, "levelname": "mapname108", "levelDescribe": "mapdesc108",
          "pre_level": 107, "lvRule": 3},
  "109": {"iD": 109, "type": 1, "regionID": 1, "levelname": "mapname109", "levelDescribe": "mapdesc109",
          "pre_level": 108, "lvRule": 9},
  "110": {"iD": 110, "type": 1, "regionID": 1, "levelname": "mapname110", "levelDescribe": "mapdesc110",
          "pre_level": 109, "lvRule": 9}})";

struct RegionMapSceneTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    User::Self()->clear();
    // Chests are rows of a shared table; rows left from an earlier test would change which chest
    // is next, so it is emptied and tests add their own.
    DBTableBase<StarRewardPrototype, int>::getDBTableInstance().clear();
    data_testing::fillTableFromObject<MapPrototype>(data_testing::parseRapid(kMaps));
    texts(R"({"1": {"stringId": "mapname106", "zh": "Old Mill Road"},
              "2": {"stringId": "mapname107", "zh": "Whispering Woods"},
              "3": {"stringId": "mapdesc107", "zh": "Trees that talk"}})");
    start(kSceneSetting);
  }
  // Passed maps up to `last`, at a role level.
  static void progress(int last, int level) {
    std::string pve;
    // Maps 100 to 104 have no row in kMaps and add no stars to the region: progress(109, 9) gives
    // 15, from 105 to 109. Entries are merged into what is there, so a loop over cases clears the
    // User first, or maps passed in an earlier case would stay passed.
    for (int map = 100; map <= last; ++map)
      pve += std::string(pve.empty() ? "" : ",") + R"({"modifyType": 1, "status": 1, "starPoint": 3, "pveId": )" +
             std::to_string(map) + "}";
    merge(R"({"role": {"roleId": 7, "level": )" + std::to_string(level) + R"(}, "pve": [)" + pve + "]}");
  }
  // Cells carry their map id as tag, below the panel's levels node. A missing panel, a missing
  // cell or a child of another type gives null.
  static ZoneMapCell* cellOf(RegionMapScene* dialog, int map) {
    engine::Node* panel = dialog->childByTag(1);
    engine::Node* levels = panel ? panel->childByTag(1) : nullptr;
    return levels ? dynamic_cast<ZoneMapCell*>(levels->childByTag(map)) : nullptr;
  }
  static std::vector<int> selectedButtons(RegionMapScene* dialog) {
    // The disabled buttons name the selection, so a right answer has one entry; two would mean
    // that the old choice was not released.
    std::vector<int> disabled;
    for (int map : dialog->getMapIds()) {
      ZoneMapCell* cell = cellOf(dialog, map);
      EXPECT_NE(cell, nullptr) << map;
      if (cell && !cell->isButtonEnabled()) disabled.push_back(map);
    }
    return disabled;
  }
  static ZoneBox* boxOf(RegionMapScene* dialog) {
    for (engine::Node* child : dialog->childByTag(1)->children())
      if (auto* box = dynamic_cast<ZoneBox*>(child)) return box;
    return nullptr;
  }
  // The region map on the running scene, displayed.
  RegionMapScene* shown(int region) {
    RegionMapScene* dialog = RegionMapScene::createLayer(region);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return nullptr;
    engine::Stage::shared().running()->addChild(dialog);
    dialog->show(0);
    f.stepFrames(2);
    return dialog;
  }
  testing_support::TouchInjector touches;
};

std::string textOf(engine::Node* node) {
  auto* label = dynamic_cast<engine::TextLabel*>(node);
  return label ? label->text() : "<none>";
}

// A cell's member by its place in the cell layout: 1 the menu holding the button, 2 the number, 3 new, 4
// locked, 5 the level needed, 6 the stars.
engine::Node* cellPart(ZoneMapCell* cell, int index) {
  // The index counts from 1 and children from 0. An index past the end makes at() throw instead of
  // reading outside the vector.
  return cell ? cell->children().at(static_cast<std::size_t>(index - 1)) : nullptr;
}

// The world box of everything a node and its visible descendants draw (nodes with a size; a menu takes the
// screen's size and draws nothing itself).
engine::Rect drawnBox(engine::Node* node, bool& any) {
  engine::Rect box;
  if (!node->isVisible()) return box;
  if (!dynamic_cast<engine::TapMenu*>(node) && node->contentSize().width > 0 && node->contentSize().height > 0 &&
      node->parent()) {
    // boundingBox is in the parent's space, so its two corners are turned into world points by the
    // parent. Taking the smaller coordinate and the absolute difference keeps the size positive
    // when a flip swaps the corners.
    const engine::Rect local = node->boundingBox();
    const engine::Point a = node->parent()->toWorldSpace(local.origin);
    const engine::Point b = node->parent()->toWorldSpace({local.maxX(), local.maxY()});
    box = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    any = true;
  }
  for (engine::Node* child : node->children()) {
    bool childAny = false;
    const engine::Rect inner = drawnBox(child, childAny);
    // An empty rect at the origin would stretch the union to {0, 0}, so children that draw nothing
    // are passed over, and the first box found is taken as it is.
    if (!childAny) continue;
    box = any ? box.unionWith(inner) : inner;
    any = true;
  }
  return box;
}

StarRewardPrototype chest(int id, int region, int condition) {
  StarRewardPrototype row;
  row.id = id;
  row.regionid = region;
  row.condition = condition;
  row.rewards = {{999999, 100}};
  return row;
}

}  // namespace

TEST_F(RegionMapSceneTest, LayoutNamesTakeTheRegionInThreeDigits) {
  EXPECT_EQ(RegionMapScene::layoutFile(1), "CCBPublish/CCB/ZoneMap_001_NewNew.ccbi");
  EXPECT_EQ(RegionMapScene::layoutFile(2), "CCBPublish/CCB/ZoneMap_002_NewNew.ccbi");
  // A negative region or one with four digits has no three-digit form and gives an empty name.
  // Region 77 does have a three-digit form, and there createLayer gives null for want of a layout.
  EXPECT_EQ(RegionMapScene::layoutFile(-1), "");
  EXPECT_EQ(RegionMapScene::layoutFile(1000), "");
  EXPECT_EQ(RegionMapScene::createLayer(77), nullptr) << "a region without a layout";
}

TEST_F(RegionMapSceneTest, OpensOnTheLastMapBeforeTheFirstClosedOne) {
  // With 106 passed at level 5, map 107 is open and 108 waits for 107, so 107 is chosen. With 108
  // passed at level 9, map 109 just meets its level of 9 and 110 is closed. When all are passed no
  // closed map is found and the last, 110, is taken.
  struct Case {
    int passed, level, selected;
  };
  // Level 0 leaves the first map closed already: that first map is chosen, nothing before it.
  for (const Case& c :
       {Case{106, 5, 107}, Case{105, 1, 106}, Case{108, 9, 109}, Case{110, 9, 110}, Case{105, 0, 106}}) {
    User::Self()->clear();
    progress(c.passed, c.level);
    engine::Retained<RegionMapScene> dialog(RegionMapScene::createLayer(1));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getRegionId(), 1);
    EXPECT_EQ(dialog->getMapIds(), (std::vector<int>{106, 107, 108, 109, 110}));
    EXPECT_EQ(dialog->getSelectedMap(), c.selected) << c.passed;
  }
}

TEST_F(RegionMapSceneTest, SelectingAMapLeavesOnlyItsButtonChosenAndFillsItsDetail) {
  progress(106, 5);
  engine::Retained<RegionMapScene> dialog(RegionMapScene::createLayer(1));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(selectedButtons(dialog.get()), (std::vector<int>{107}));
  dialog->setRadioButton(106);
  EXPECT_EQ(selectedButtons(dialog.get()), (std::vector<int>{106}));
  // make is a member here and builds no dialog: it fills the detail panel for the given map.
  dialog->make(107);
  engine::Node* panel = dialog->childByTag(1);
  ASSERT_TRUE(panel);
  EXPECT_EQ(textOf(panel->childByTag(2)), "Whispering Woods");
  EXPECT_EQ(textOf(panel->childByTag(3)), "Trees that talk");
  EXPECT_TRUE(panel->childByTag(3)->isVisible());
  EXPECT_FALSE(panel->childByTag(8)->isVisible()) << "no lock on an open map";
  EXPECT_FALSE(panel->childByTag(9)->isVisible());
}

TEST_F(RegionMapSceneTest, AClosedMapSaysWhatKeepsItClosed) {
  progress(107, 2);
  engine::Retained<RegionMapScene> dialog(RegionMapScene::createLayer(1));
  ASSERT_TRUE(dialog);
  engine::Node* panel = dialog->childByTag(1);
  dialog->make(109);  // its previous map is not passed
  EXPECT_FALSE(panel->childByTag(3)->isVisible()) << "the description gives way";
  // Map 109 also needs level 9, but the unpassed map before it comes first: block 8 shows with
  // that level inside, and block 9 is left for a level that is the sole obstacle.
  EXPECT_TRUE(panel->childByTag(8)->isVisible());
  EXPECT_FALSE(panel->childByTag(9)->isVisible());
  EXPECT_EQ(textOf(panel->childByTag(8)->childByTag(1)), "9");
  dialog->make(108);  // passed before, level too low
  EXPECT_FALSE(panel->childByTag(8)->isVisible());
  EXPECT_TRUE(panel->childByTag(9)->isVisible());
  EXPECT_EQ(textOf(panel->childByTag(9)->childByTag(1)), "3");
}

TEST_F(RegionMapSceneTest, EachCellCarriesItsMapsNameAndATapByNameSelectsIt) {
  progress(110, 9);
  RegionMapScene* dialog = shown(1);
  ASSERT_TRUE(dialog);
  for (int map : dialog->getMapIds())
    EXPECT_EQ(engine::LayoutNames::findShown(dialog, "map" + std::to_string(map)), cellOf(dialog, map)) << map;
  ASSERT_EQ(dialog->getSelectedMap(), 110);
  touches.tapNode(engine::LayoutNames::findShown(dialog, "map107"));
  EXPECT_EQ(dialog->getSelectedMap(), 107) << "the cell's centre is its button";
}

TEST_F(RegionMapSceneTest, TappingACellSelectsItsMapAndTheCellsTellTheirState) {
  progress(107, 2);
  merge(R"({"pve": [{"modifyType": 1, "pveId": 107, "status": 1, "starPoint": 2}]})");
  RegionMapScene* dialog = shown(1);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->getSelectedMap(), 107) << "108 waits for level 3";
  ZoneMapCell* first = cellOf(dialog, 106);
  ASSERT_TRUE(first);
  touches.tapNode(cellPart(first, 1)->children().front());
  EXPECT_EQ(dialog->getSelectedMap(), 106);
  EXPECT_EQ(selectedButtons(dialog), (std::vector<int>{106}));
  EXPECT_EQ(textOf(cellPart(first, 2)), "1") << "region 1 counts from its sixth map";
  // Region 1 starts at 106, so 106 - 105 = 1, while 203 is counted from 200 and gives 3.
  EXPECT_EQ(ZoneMapCell::numberInRegion(106), 1);
  EXPECT_EQ(ZoneMapCell::numberInRegion(203), 3);

  struct Case {
    int map;
    bool fresh, locked, level, stars;
  } cases[] = {
      {107, false, false, false, true},  // played
      {108, true, true, true, false},    // its previous map passed, the level too low
      {109, false, true, false, false},  // its previous map not passed
  };
  for (const Case& c : cases) {
    ZoneMapCell* cell = cellOf(dialog, c.map);
    ASSERT_TRUE(cell);
    // A map can be new and locked at once, as 108 is; the lock then hides the new mark.
    EXPECT_EQ(cellPart(cell, 3)->isVisible(), c.fresh && !c.locked) << c.map;
    EXPECT_EQ(cellPart(cell, 4)->isVisible(), c.locked) << c.map;
    // The level shows on 108, where it is the sole obstacle; on 109 the unpassed map comes first
    // and the cell shows the lock alone.
    EXPECT_EQ(cellPart(cell, 5)->isVisible(), c.level) << c.map;
    EXPECT_EQ(cellPart(cell, 6)->isVisible(), c.stars) << c.map;
  }
  EXPECT_EQ(textOf(cellPart(cellOf(dialog, 108), 5)), "Lv3");

  touches.tapNode(cellPart(cellOf(dialog, 109), 1)->children().front());
  engine::Node* panel = dialog->childByTag(1);
  EXPECT_EQ(dialog->getSelectedMap(), 109);
  EXPECT_TRUE(panel->childByTag(8)->isVisible()) << "the lock texts of a map behind an unpassed one";
  EXPECT_EQ(textOf(panel->childByTag(8)->childByTag(1)), "9");
}

TEST_F(RegionMapSceneTest, AMapAtTodaysLimitKeepsTheSelectionAndSaysSo) {
  // The table's row is changed in place before the dialog is made, so that a limit of 3 plays
  // meets a count of 3.
  MapPrototype* row = const_cast<MapPrototype*>(DBTableBase<MapPrototype, int>::findByID(106));
  ASSERT_TRUE(row);
  row->dailyRule = 3;
  progress(107, 5);
  merge(R"({"pve": [{"modifyType": 1, "pveId": 106, "status": 1, "starPoint": 3, "count": 3}]})");
  RegionMapScene* dialog = shown(1);
  ASSERT_TRUE(dialog);
  // At level 5 with 107 passed the dialog opens on 108, so a selection that moved to 106 would be
  // noticed.
  const int before = dialog->getSelectedMap();
  dialog->mapClicked(106);
  EXPECT_EQ(dialog->getSelectedMap(), before);
  EXPECT_EQ(onScreen<ErrorDialog>().size(), 1u);
}

TEST_F(RegionMapSceneTest, TheNextChestFollowsTheClaimedMark) {
  for (int id : {1, 2, 3}) DBTableBase<StarRewardPrototype, int>::addData(id, chest(id, 1, id * 10));
  struct Case {
    // The claimed mark is kept as the stars of entry 1, the region id, and the chests ask for 10,
    // 20 and 30. A mark of 10 puts chest 2 next, at 20. With none left the first number is -1 and
    // the second stays at 30, or is 0 for a region without rows.
    int mark, earnedMaps;
    std::pair<int, int> next;
  } cases[] = {
      {10, 5, {2, 20}},   // 15 stars, chest 2 still closed
      {0, 5, {1, 10}},    // chest 1 claimable
      {30, 5, {-1, 30}},  // every chest claimed
  };
  for (const Case& c : cases) {
    User::Self()->clear();
    progress(105 + c.earnedMaps, 9);
    merge(R"({"pve": [{"modifyType": 1, "pveId": 1, "starPoint": )" + std::to_string(c.mark) + "}]}");
    EXPECT_EQ(ZoneBox::getZoneBoxLevelConditionPair(1), c.next) << c.mark;
  }
  EXPECT_EQ(ZoneBox::getZoneBoxLevelConditionPair(2), (std::pair<int, int>(-1, 0))) << "a region without rows";
}

TEST_F(RegionMapSceneTest, TheChestWidgetShowsTheNextChestOrThatAllAreClaimed) {
  for (int id : {1, 2, 3}) DBTableBase<StarRewardPrototype, int>::addData(id, chest(id, 1, id * 10));
  progress(109, 9);  // 15 stars on 105..109
  merge(R"({"pve": [{"modifyType": 1, "pveId": 1, "starPoint": 10}]})");
  RegionMapScene* dialog = shown(1);
  ASSERT_TRUE(dialog);
  ZoneBox* box = boxOf(dialog);
  ASSERT_TRUE(box);
  // Children are taken by position: the name row, the open and the closed chest row, stars earned,
  // stars needed, the hint and the mark for all claimed. In the three rows the tag is the chest's
  // place.
  engine::Node* names = box->children().at(0);
  engine::Node* open = box->children().at(1);
  engine::Node* closed = box->children().at(2);
  auto item = [](engine::Node* row, int tag) { return dynamic_cast<engine::TapItem*>(row->childByTag(tag)); };
  EXPECT_TRUE(names->childByTag(2)->isVisible());
  EXPECT_FALSE(names->childByTag(1)->isVisible());
  EXPECT_TRUE(item(closed, 2)->isVisible());
  EXPECT_TRUE(item(closed, 2)->isEnabled());
  EXPECT_FALSE(item(open, 2)->isEnabled());
  EXPECT_EQ(textOf(box->children().at(3)), "15");
  EXPECT_EQ(textOf(box->children().at(4)), "20");
  EXPECT_TRUE(box->children().at(5)->isVisible()) << "the hint while a chest remains";
  EXPECT_FALSE(box->children().at(6)->isVisible());

  merge(R"({"pve": [{"modifyType": 1, "pveId": 1, "starPoint": 30}]})");
  // The merge changes the User, and updateUI makes the shown widget follow; a mark of 30 equals
  // the last chest's condition.
  dialog->updateUI();
  EXPECT_FALSE(box->children().at(5)->isVisible());
  EXPECT_TRUE(box->children().at(6)->isVisible());
  engine::TapItem* last = item(open, 3);
  EXPECT_TRUE(last->isVisible());
  EXPECT_FALSE(last->isEnabled());
  EXPECT_TRUE(last->isSelected());
}

TEST_F(RegionMapSceneTest, TheLastChestsClaimShowsItsDropsThenThePerfectMark) {
  HttpHost::Host()->setBaseAddress("http://zone.test");
  HttpHost::Host()->setSessionId("S1");
  // Chests at 9 and 18 stars, with 9 claimed and 18 earned, leave the last one ready to open.
  for (int id : {1, 2}) DBTableBase<StarRewardPrototype, int>::addData(id, chest(id, 1, id * 9));
  ItemPrototype gold;
  gold.itemName = "Item_Gold";
  DBTableBase<ItemPrototype, int>::addData(999999, gold);
  progress(110, 9);  // 18 stars on 105..110
  merge(R"({"pve": [{"modifyType": 1, "pveId": 1, "starPoint": 9}]})");
  RegionMapScene* dialog = shown(1);
  ASSERT_TRUE(dialog);
  ZoneBox* box = boxOf(dialog);
  ASSERT_TRUE(box);
  testing_support::FakeHttp::Reply reply;
  reply.body = R"({"errorCode": {"code": 0}, "pve": [{"modifyType": 1, "pveId": 1, "starPoint": 18}],
                   "drop": {"gold": 100, "exp": 0, "coin": 0, "drop": []}})";
  http->script(engine::HttpMethod::Post, "http://zone.test/PVEServlet", reply);
  touches.tapNode(dynamic_cast<engine::TapItem*>(box->children().at(1)->childByTag(2)));
  f.stepFrames(10);
  ASSERT_EQ(http->count(engine::HttpMethod::Post, "http://zone.test/PVEServlet"), 1u);
  // The JSON in the body is percent-encoded: %22 is a quote and %3A a colon, so the search looks
  // for "type":6.
  const auto& sent = http->requests().back().body;
  EXPECT_NE(std::string(sent.begin(), sent.end()).find("%22type%22%3A6"), std::string::npos);
  auto drops = onScreen<ConfirmDialog>();
  ASSERT_EQ(drops.size(), 1u) << "the gold";
  EXPECT_FALSE(box->children().at(6)->isVisible()) << "the mark waits for the drops";
  std::vector<std::string> tutorials;
  // Returning the trigger as the tutorial's name lets the list record which trigger fired. The
  // hooks go in after the claim and before the confirm, so the list holds what the confirm sets
  // off.
  RuntimeLinks::shared().tutorialFor = [](const std::string& trigger) { return trigger; };
  RuntimeLinks::shared().launchTutorial = [&](const std::string& name, engine::Node*, int, SequentialUIPlayer*) {
    tutorials.push_back(name);
  };
  drops.front()->confirmClicked(nullptr, 0);
  f.stepFrames(10);
  EXPECT_TRUE(box->children().at(6)->isVisible());
  EXPECT_EQ(User::Self()->getLevelStars(1), 18);
  EXPECT_EQ(tutorials, (std::vector<std::string>{"region-reward-end"})) << "once the drops are done";
}

TEST_F(RegionMapSceneTest, NoCellDrawsOverItsNeighbour) {
  progress(205, 3);
  for (int region : {1, 2}) {
    RegionMapScene* dialog = shown(region);
    ASSERT_TRUE(dialog);
    const std::vector<int>& maps = dialog->getMapIds();
    // The loop compares neighbours, and fewer than two maps would pass without a single
    // comparison.
    ASSERT_GE(maps.size(), 2u);
    for (std::size_t i = 0; i + 1 < maps.size(); ++i) {
      bool any = false, nextAny = false;
      // Both boxes are in world space, so they can be compared whatever the cells' own scale; the
      // map ids are taken to run from left to right.
      const engine::Rect box = drawnBox(cellOf(dialog, maps[i]), any);
      const engine::Rect next = drawnBox(cellOf(dialog, maps[i + 1]), nextAny);
      ASSERT_TRUE(any && nextAny);
      // Edges may touch; the cells' stars and buttons may not cover each other.
      EXPECT_LE(box.maxX(), next.minX()) << "region " << region << ": map " << maps[i] << " reaches into "
                                         << maps[i + 1];
    }
    dialog->removeFromParent(true);
  }
}
