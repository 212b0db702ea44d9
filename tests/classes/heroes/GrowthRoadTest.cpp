// The hero growth screens against the local server's demo world over loopback: each request changes the
// server's state and, through the reply, the player object.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/HeroExpPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/SkinBag.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "heroes/HeroLevelUpScene.h"
#include "heroes/HeroSkinScene.h"
#include "runtime/LoadCCB.h"
#include "tests/classes/heroes/DemoRoad.h"
#include "tests/support/JsonSame.h"

namespace {

// Adds to the logged-in demo world the static tables the growth screens work from. The tests
// compare the client's own figures with what the server stores, so both sides have to calculate
// from the same data.
struct GrowthRoad : DemoRoad {
  void SetUp() override {
    // Has to come first: it builds the layout fixture, starts the server and loads the demo role.
    DemoRoad::SetUp();
    // The demo's skin rows of the hero type 5003.
    addRow<HeroSkinPrototype>(R"({"iD": 800301, "cardID": 5003, "skinName": "borin", "greenanimationName": "a",
      "blueanimationName": "a", "purpleanimationName": "a", "goldenanimationName": "a",
      "specialanimationName": "a"})");
    addRow<HeroSkinPrototype>(R"({"iD": 800302, "cardID": 5003, "skinName": "borin_iron", "greenanimationName": "a",
      "blueanimationName": "a", "purpleanimationName": "a", "goldenanimationName": "a",
      "specialanimationName": "a", "ba_AR_P": 0.05, "price": 120, "vipBuy": 1})");
    // The demo's experience table, its role row and world parameters, as the client downloads them.
    std::ifstream file(std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/package/card_exp.json");
    std::stringstream text;
    text << file.rdbuf();
    Json::Value rows;
    ASSERT_TRUE(testing_support::jsoncppRead(text.str().c_str(), text.str().size(), rows));
    // addRow takes JSON text, so each parsed row is written back to text before it is added.
    for (const auto& row : rows) addRow<HeroExpPrototype>(Json::FastWriter().write(row));
    RoleExpPrototype role;
    role.npclv = 5;
    DBTableBase<RoleExpPrototype, int>::addData(5, role);
    WorldParPrototype& par = WorldParPrototype::shared();
    par.maxgreencardlv = 10;
    par.maxbluecardlv = 15;
    par.cardlvpar = 10;
    par.cardUpgradeArg = 200;
  }
};

}  // namespace

TEST_F(GrowthRoad, BuyAndWearASkin) {
  engine::Retained<HeroSkinScene> screen(dynamic_cast<HeroSkinScene*>(loadCCB(HeroSkinScene::kLayout)));
  ASSERT_NE(screen.get(), nullptr);
  scene->addChild(screen.get());
  // Hero 3 is of type 5003, the type of the two skin rows added in SetUp.
  screen->setCard(User::Self()->getCardByUID(3));
  ASSERT_EQ(screen->wornSkin(), 800301);
  const std::int64_t gems = serverRole("coin");

  screen->selectSkin(800302);
  ASSERT_TRUE(screen->useButton()->isEnabled());
  screen->requestBuySkin(800302);
  // The reply arrives some frames later, and the skin is owned only once it has been merged.
  // Checking right after the request would read the old state.
  ASSERT_TRUE(until([] { return SkinBag::Self()->hasSkin(5003, 800302); }));
  // The price of 120 comes from the skin row. The server's balance and the player's copy must
  // agree on it.
  EXPECT_EQ(serverRole("coin"), gems - 120);
  EXPECT_EQ(User::Self()->coin, gems - 120);

  screen->useClicked(nullptr);  // owned now: wears it
  ASSERT_TRUE(until([] { return SkinBag::Self()->curEquipID(5003) == 800302; }));
  EXPECT_EQ(screen->wornSkin(), 800302);
  // The server keys its skins by entry id, not by skin id, so the entry of the bought skin has to
  // be looked up first.
  int entry = 0;
  for (const CardSkin& s : SkinBag::Self()->getSkinList(5003))
    if (s.skinId == 800302) entry = s.id;
  EXPECT_EQ(serverElement("skin", entry)["status"].asInt(), 1);
  EXPECT_EQ(serverElement("skin", 3)["status"].asInt(), 0) << "the type's previous skin";
}

TEST_F(GrowthRoad, ALevelUpLandsWhereTheScreenPredicted) {
  engine::Retained<HeroLevelUpScene> screen(dynamic_cast<HeroLevelUpScene*>(loadCCB(HeroLevelUpScene::kLayout)));
  ASSERT_NE(screen.get(), nullptr);
  scene->addChild(screen.get());
  screen->setDefaultCard(5);
  const int first = screen->selection().firstNpc();
  // The cell after the first soul is skipped. The three green touches take souls from one stack,
  // card 6, yet each counts as a food of its own, which makes four.
  for (int i : {first, first + 2, first + 3, first + 4}) screen->cellTouched(i);  // one blue and three green souls
  ASSERT_EQ(screen->selection().foods().size(), 4u);
  // A copy, since the reply changes the player's card and the old level is still needed for
  // comparison.
  const Card before = User::Self()->getCardByUID(5);
  const int added = screen->calculateExp();
  const HeroLevelUpSelection::Prediction predicted = HeroLevelUpSelection::predict(before, added);
  // The wait below watches for a change of level, so food that gives too little experience would
  // only let it run out of time.
  ASSERT_GT(predicted.level, before.level);
  const std::int64_t gold = serverRole("gold");

  screen->requestLevelUp();
  ASSERT_TRUE(until([&] { return User::Self()->getCardByUID(5).level != before.level; }));
  const Json::Value stored = serverElement("card", 5);
  // Level and leftover experience are compared with the prediction made before the request, so the
  // screen and the server must share one formula.
  EXPECT_EQ(stored["level"].asInt(), predicted.level);
  EXPECT_EQ(stored["exp"].asInt(), predicted.remaining);
  EXPECT_EQ(User::Self()->getCardByUID(5).exp, predicted.remaining);
  EXPECT_EQ(serverRole("gold"), gold - HeroLevelUpSelection::cost(added));
  EXPECT_EQ(User::Self()->gold, serverRole("gold"));
  EXPECT_EQ(serverElement("card", 6)["num"].asInt(), 2) << "three of five green souls eaten";
}
