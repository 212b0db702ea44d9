// The tower screen over its packaged layouts: the drawn state, the counters, the boxes and the requests.
#include <gtest/gtest.h>

#include <json/reader.h>

#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "modes/tower/GAMap.h"
#include "modes/tower/GAMapCell.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/WebSocketDelegate.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

using Tower = GeocentricAdventureScene;

// Fifteen floors: the statuses and scores given from the first, the rest 0.
Json::Value floors(std::initializer_list<int> statuses, std::initializer_list<int> scores = {}) {
  Json::Value state(Json::objectValue);
  state["status"] = 1;
  state["towerMsg"] = Json::Value(Json::arrayValue);
  auto st = statuses.begin();
  auto sc = scores.begin();
  for (int k = 0; k < 15; ++k) {
    Json::Value floor(Json::objectValue);
    floor["status"] = st != statuses.end() ? *st++ : 0;
    floor["score"] = sc != scores.end() ? *sc++ : 0;
    floor["recoverhp"] = 0.25;
    state["towerMsg"].append(floor);
  }
  return state;
}

std::initializer_list<int> kAllPassed = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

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
  engine::Retained<engine::Scene> screen;
};

}  // namespace

TEST_F(GeocentricAdventureSceneTest, TheBoxTakenShowsItsLabelAndNoBox) {
  std::initializer_list<int> taken = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  Tower::setCheckPoint(floors(taken, {1, 1}));
  EXPECT_EQ(Tower::_currentCheckPoint, 17);
  EXPECT_TRUE(shown(Tower::_hasBoxLabel));
  EXPECT_TRUE(shown(Tower::_boxLayer));
  EXPECT_FALSE(shown(Tower::_fightLayer));
  for (engine::Node* box : {Tower::_goldenBox, Tower::_silverBox, Tower::_bronzeBox}) EXPECT_FALSE(shown(box));
  EXPECT_EQ(text(Tower::_currentStar), "2");
}

TEST_F(GeocentricAdventureSceneTest, TheStarTotalChoosesTheWaitingBox) {
  struct Case {
    std::initializer_list<int> scores;
    engine::TapItem** box;
  } cases[] = {{{3, 3}, &Tower::_goldenBox}, {{3, 2}, &Tower::_silverBox}, {{1, 1}, &Tower::_bronzeBox}};
  for (const Case& c : cases) {
    Tower::setCheckPoint(floors(kAllPassed, c.scores));
    EXPECT_TRUE(shown(Tower::_getBoxLabel));
    for (engine::TapItem* box : {Tower::_goldenBox, Tower::_silverBox, Tower::_bronzeBox})
      EXPECT_EQ(shown(box), box == *c.box) << text(Tower::_starCount);
  }
}

TEST_F(GeocentricAdventureSceneTest, ResetsLeftStopAtZeroWhileFreeRevivalsGoNegative) {
  Json::Value limits;
  Json::Reader().parse(R"({"limit": [{"limitType": 6, "count": 5, "modifyType": 1},
                                     {"limitType": 8, "count": 3, "modifyType": 1}]})",
                       limits);
  User::Self()->LoadFromJson(limits);
  Tower::setCheckPoint(floors({1, 1}));
  EXPECT_EQ(Tower::_currentCheckPoint, 4);
  EXPECT_TRUE(shown(Tower::_fightLayer));
  EXPECT_EQ(text(Tower::_resetNumCount), "0");
  EXPECT_FALSE(Tower::_resetButton->isEnabled());
  EXPECT_EQ(text(Tower::_revivalNumFreeCount), "-2");
  // No free revival and no gems: nothing goes out.
  User::Self()->coin = 0;
  Tower::s_sharedInstance->confirmRevival();
  EXPECT_EQ(WebSocketDelegate::share()->queuedCount() + WebSocketDelegate::share()->pendingCount(), 0u);
}

TEST_F(GeocentricAdventureSceneTest, TheRecoveredShareShowsAsAPercentOnFloorsThreeToSixteen) {
  Tower::setCheckPoint(floors({1, 1}));
  Tower::setPlayAnimation("+hp");
  EXPECT_EQ(text(Tower::_animAddNumber), "25");
  EXPECT_EQ(text(Tower::_animMinusNumber), "25");
  setLabelText(Tower::_animAddNumber, "");
  Tower::setCheckPoint(floors({}));
  Tower::setPlayAnimation("+hp");
  EXPECT_EQ(text(Tower::_animAddNumber), "") << "check point 2";
}

TEST_F(GeocentricAdventureSceneTest, AMapCellBeyondTheCurrentCheckPointChangesNothing) {
  Tower::setCheckPoint(floors({1, 1}));
  Tower::setLevel(17);
  EXPECT_TRUE(shown(Tower::_boxLayer));
  Tower::setCheckPoint(floors({1, 1}));
  ASSERT_NE(Tower::_gaMap, nullptr);
  Tower::_gaMap->onClickMapCell(Tower::_gaMap->cellOf(9));
  Tower::_gaMap->onClickMapCell(Tower::_gaMap->cellOf(1));
  EXPECT_TRUE(shown(Tower::_fightLayer));
  EXPECT_FALSE(shown(Tower::_boxLayer));
}
