// The tower screen over its packaged layouts: the drawn state, the counters, the boxes and the requests.
#include <gtest/gtest.h>

#include <json/reader.h>

#include "base/NodeUtil.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "modes/tower/GAFightCell.h"
#include "modes/tower/GAHeroCell.h"
#include "modes/tower/GAMap.h"
#include "modes/tower/GAMapCell.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/WebSocketDelegate.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

using Tower = GeocentricAdventureScene;

// Fifteen floors: the statuses and scores given from the first, the rest 0.
Json::Value floors(std::initializer_list<int> statuses, std::initializer_list<int> scores = {}) {
  // The two lists are read side by side and may differ in length. floors({1, 1}, {2, 3}) gives
  // floor 1 status 1 and score 2, floor 2 status 1 and score 3, and zeros for the other thirteen.
  // Values past the fifteenth are not read.
  Json::Value state(Json::objectValue);
  state["status"] = 1;
  state["towerMsg"] = Json::Value(Json::arrayValue);
  auto st = statuses.begin();
  auto sc = scores.begin();
  for (int k = 0; k < 15; ++k) {
    Json::Value floor(Json::objectValue);
    floor["status"] = st != statuses.end() ? *st++ : 0;
    floor["score"] = sc != scores.end() ? *sc++ : 0;
    // Every floor gets the same share, so a test sees 25 percent whichever floor the screen reads
    // it from.
    floor["recoverhp"] = 0.25;
    state["towerMsg"].append(floor);
  }
  return state;
}

// The array behind a namespace-scope initializer_list lives as long as the list, so the tests can
// read it at any time.
std::initializer_list<int> kAllPassed = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The scene is built but not put on the stage; the retained pointer keeps it, and with it the
// nodes that the static members of Tower point to. The limits and prices are set before the scene
// is made, so the expected numbers do not depend on packaged tables: golden box from 6 stars,
// silver from 3, one free revival, then 30 gems each, and three resets a day at VIP 0.
struct GeocentricAdventureSceneTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    start(kSceneSetting);
    WorldParPrototype::shared().towergboxminstar = 6;
    WorldParPrototype::shared().towersboxminstar = 3;
    WorldParPrototype::shared().towerrefreetimes = 1;
    WorldParPrototype::shared().towerreprice = 30;
    VipPrototype vip;
    vip.viplevel = 0;
    vip.towercount = 3;
    DBTableBase<VipPrototype, int>::addData(0, vip);
    User::Self()->vipLevel = 0;
    screen = engine::Retained<engine::Scene>(Tower::scene());
    ASSERT_NE(Tower::s_sharedInstance, nullptr);
  }
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextLabel*>(node);
    return label ? label->text() : "<none>";
  }
  static bool shown(engine::Node* node) { return node && node->isVisible(); }
  // Taps the button of a map cell as its layout binds it.
  static void tapMapCell(int checkPoint) {
    engine::TapItem* button = nullptr;
    // The walk goes on after a match, so the check on button keeps the first tap item found.
    forEachInTree(Tower::_gaMap->cellOf(checkPoint), [&](engine::Node* n) {
      if (!button) button = dynamic_cast<engine::TapItem*>(n);
    });
    ASSERT_NE(button, nullptr) << checkPoint;
    button->activate();
  }
  // Which of the three fight rows shows its team as the one beaten.
  static std::vector<bool> beatenRows() {
    // Entry 0 stands for the row tagged 1, and so on. A row counts as beaten when its child tagged
    // 14 is visible; a missing layer, row or mark gives false, so the result has three entries in
    // every case.
    std::vector<bool> rows;
    for (int n = 1; n <= 3; ++n) {
      engine::Node* row = Tower::_fightLayer ? Tower::_fightLayer->childByTag(n) : nullptr;
      rows.push_back(dynamic_cast<GAFightCell*>(row) && shown(row->childByTag(14)));
    }
    return rows;
  }
  engine::Retained<engine::Scene> screen;
};

}  // namespace

TEST_F(GeocentricAdventureSceneTest, TheBoxTakenShowsItsLabelAndNoBoxAndDisablesThem) {
  // Status 2 on the last floor means its box has been taken. The check point is 17, as it is while
  // the box still waits, so only the labels and boxes tell the two apart.
  std::initializer_list<int> taken = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  Tower::setCheckPoint(floors(taken, {1, 1}));
  EXPECT_EQ(Tower::_currentCheckPoint, 17);
  EXPECT_TRUE(shown(Tower::_hasBoxLabel));
  EXPECT_FALSE(shown(Tower::_getBoxLabel));
  EXPECT_TRUE(shown(Tower::_boxLayer));
  EXPECT_FALSE(shown(Tower::_fightLayer));
  for (engine::TapItem* box : {Tower::_goldenBox, Tower::_silverBox, Tower::_bronzeBox}) {
    EXPECT_FALSE(shown(box));
    EXPECT_FALSE(box->isEnabled());
  }
  EXPECT_FALSE(Tower::_reviveButton->isEnabled());
  EXPECT_TRUE(Tower::_resetButton->isEnabled());
  EXPECT_EQ(text(Tower::_currentStar), "2");
  EXPECT_EQ(text(Tower::_starCount), "2");
}

TEST_F(GeocentricAdventureSceneTest, TheStarTotalChoosesTheWaitingBoxAndEveryBoxIsEnabled) {
  // The totals fall on either side of the limits from SetUp: 3 + 3 = 6 reaches the golden box, 3 +
  // 2 = 5 only the silver one, and 1 + 1 = 2 neither, which leaves the bronze one. The box is held
  // by the address of its static member, so the pointer is read at the comparison, after the state
  // is set.
  struct Case {
    std::initializer_list<int> scores;
    engine::TapItem** box;
  } cases[] = {{{3, 3}, &Tower::_goldenBox}, {{3, 2}, &Tower::_silverBox}, {{1, 1}, &Tower::_bronzeBox}};
  for (const Case& c : cases) {
    // The box taken first disables the three, so the waiting one must enable them again.
    Tower::setCheckPoint(floors({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
    Tower::setCheckPoint(floors(kAllPassed, c.scores));
    EXPECT_TRUE(shown(Tower::_getBoxLabel));
    EXPECT_FALSE(shown(Tower::_hasBoxLabel));
    for (engine::TapItem* box : {Tower::_goldenBox, Tower::_silverBox, Tower::_bronzeBox}) {
      EXPECT_EQ(shown(box), box == *c.box) << text(Tower::_starCount);
      EXPECT_TRUE(box->isEnabled());
    }
  }
}

TEST_F(GeocentricAdventureSceneTest, ResetsLeftStopAtZeroWhileFreeRevivalsGoNegative) {
  Json::Value limits;
  Json::Reader().parse(R"({"limit": [{"limitType": 6, "count": 5, "modifyType": 1},
                                     {"limitType": 8, "count": 3, "modifyType": 1}]})",
                       limits);
  // The used counts go in before the state is set. Three resets less five used would be -2, but
  // the run under way prints 0; one free revival less three used is printed as -2.
  User::Self()->LoadFromJson(limits);
  Tower::setCheckPoint(floors({1, 1}));
  EXPECT_EQ(Tower::_currentCheckPoint, 4);
  EXPECT_TRUE(shown(Tower::_fightLayer));
  EXPECT_EQ(text(Tower::_resetNumCount), "0");
  EXPECT_FALSE(Tower::_resetButton->isEnabled());
  EXPECT_EQ(text(Tower::_revivalNumFreeCount), "-2");
  // The empty run shows both as they are.
  Tower::clearTowerState();
  Tower::setFirstCheckPoint();
  // This must be below zero for the next check to mean anything: from zero up, the raw count and
  // the one stopped at zero would read the same.
  ASSERT_LT(Tower::s_resetCount, 0);
  EXPECT_EQ(text(Tower::_resetNumCount), std::to_string(Tower::s_resetCount));
  EXPECT_EQ(text(Tower::_revivalNumFreeCount), "-2");
  EXPECT_FALSE(Tower::_resetButton->isEnabled());
  EXPECT_FALSE(Tower::_reviveButton->isEnabled());
  // No free revival and no gems: nothing goes out.
  User::Self()->coin = 0;
  // Two conditions are needed for the refusal: the free count is already at -2, and 0 gems cannot
  // pay the price of 30.
  Tower::s_sharedInstance->confirmRevival();
  EXPECT_EQ(WebSocketDelegate::share()->queuedCount() + WebSocketDelegate::share()->pendingCount(), 0u);
}

TEST_F(GeocentricAdventureSceneTest, TheRecoveredShareShowsAsAPercentOnFloorsThreeToSixteen) {
  Tower::setCheckPoint(floors({1, 1}));
  Tower::setPlayAnimation("+hp");
  EXPECT_EQ(text(Tower::_animAddNumber), "25");
  EXPECT_EQ(text(Tower::_animMinusNumber), "25");
  // The text is emptied first, since the "25" left by the earlier call would hide whether the
  // second one writes. With no floor passed the check point is 2, below the range that shows a
  // percent.
  setLabelText(Tower::_animAddNumber, "");
  Tower::setCheckPoint(floors({}));
  Tower::setPlayAnimation("+hp");
  EXPECT_EQ(text(Tower::_animAddNumber), "") << "check point 2";
}

TEST_F(GeocentricAdventureSceneTest, TappingAPassedCellShowsItsFloorAndOtherCellsChangeNothing) {
  // Two floors passed put the run at check point 4, so cells 2 and 3 are the passed ones. Their
  // scores 2 and 3 differ, so each tap must mark a different row.
  Tower::setCheckPoint(floors({1, 1}, {2, 3}));
  ASSERT_EQ(Tower::_currentCheckPoint, 4);
  ASSERT_NE(Tower::_gaMap, nullptr);
  const std::vector<bool> none = {false, false, false};
  ASSERT_EQ(beatenRows(), none);
  // One cell before the first floor, one not reached yet and the box at the end: none of them may
  // change what is drawn.
  for (int outside : {1, 9, 17}) {
    tapMapCell(outside);
    EXPECT_EQ(beatenRows(), none) << outside;
    EXPECT_TRUE(shown(Tower::_fightLayer)) << outside;
    EXPECT_FALSE(shown(Tower::_boxLayer)) << outside;
  }
  tapMapCell(2);
  EXPECT_EQ(beatenRows(), (std::vector<bool>{false, true, false})) << "floor 2, its second team beaten";
  tapMapCell(3);
  EXPECT_EQ(beatenRows(), (std::vector<bool>{false, false, true}));
  // The current floor is not beaten yet, so going back to it must also clear the mark left by cell
  // 3.
  tapMapCell(4);
  EXPECT_EQ(beatenRows(), none);
}

TEST_F(GeocentricAdventureSceneTest, HeroCellsAreDisabledAndTheEmptyRunShowsTheNullCardInEach) {
  // The cell's icon, level and button by their tags in the cell layout.
  auto icon = [](int i) { return shown(Tower::_heroCells[static_cast<std::size_t>(i)]->childByTag(1)); };
  // A cell without a push button under tag 7 also gives false.
  auto enabled = [](int i) {
    auto* button = dynamic_cast<engine::PushButton*>(Tower::_heroCells[static_cast<std::size_t>(i)]->childByTag(7));
    return button && button->isEnabled();
  };
  Json::Value state = floors({1});
  for (int i = 1; i <= 5; ++i)
    state["formation"].append(parse(R"({"level": 9, "skinId": 0, "rarity": 2, "curHP": 5, "maxHP": 9})"));
  Tower::setCheckPoint(state);
  for (int i = 0; i < Tower::kHeroCells; ++i) {
    ASSERT_NE(Tower::_heroCells[static_cast<std::size_t>(i)], nullptr);
    EXPECT_TRUE(icon(i)) << i;
    EXPECT_FALSE(enabled(i)) << i;
  }
  // Clearing empties the shared state and setFirstCheckPoint then draws it. The cells were filled
  // just before, so the checks below also show that the old heroes are gone.
  Tower::clearTowerState();
  Tower::setFirstCheckPoint();
  for (int i = 0; i < Tower::kHeroCells; ++i) {
    EXPECT_FALSE(icon(i)) << i;
    EXPECT_FALSE(enabled(i)) << i;
  }
}
