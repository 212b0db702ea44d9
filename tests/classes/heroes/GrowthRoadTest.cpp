// The hero growth screens against the local server's demo world over loopback: each request changes the
// server's state and, through the reply, the player object.
#include <gtest/gtest.h>

#include <string>

#include "data/HeroSkinPrototype.h"
#include "data/SkinBag.h"
#include "data/User.h"
#include "heroes/HeroSkinScene.h"
#include "runtime/LoadCCB.h"
#include "tests/classes/heroes/DemoRoad.h"

namespace {

struct GrowthRoad : DemoRoad {
  void SetUp() override {
    DemoRoad::SetUp();
    // The demo's skin rows of the hero type 5003.
    addRow<HeroSkinPrototype>(R"({"iD": 800301, "cardID": 5003, "skinName": "borin", "greenanimationName": "a",
      "blueanimationName": "a", "purpleanimationName": "a", "goldenanimationName": "a",
      "specialanimationName": "a"})");
    addRow<HeroSkinPrototype>(R"({"iD": 800302, "cardID": 5003, "skinName": "borin_iron", "greenanimationName": "a",
      "blueanimationName": "a", "purpleanimationName": "a", "goldenanimationName": "a",
      "specialanimationName": "a", "ba_AR_P": 0.05, "price": 120, "vipBuy": 1})");
  }
};

}  // namespace

TEST_F(GrowthRoad, BuyAndWearASkin) {
  engine::Retained<HeroSkinScene> screen(dynamic_cast<HeroSkinScene*>(loadCCB(HeroSkinScene::kLayout)));
  ASSERT_NE(screen.get(), nullptr);
  scene->addChild(screen.get());
  screen->setCard(User::Self()->getCardByUID(3));
  ASSERT_EQ(screen->wornSkin(), 800301);
  const std::int64_t gems = serverRole("coin");

  screen->selectSkin(800302);
  ASSERT_TRUE(screen->useButton()->isEnabled());
  screen->requestBuySkin(800302);
  ASSERT_TRUE(until([] { return SkinBag::Self()->hasSkin(5003, 800302); }));
  EXPECT_EQ(serverRole("coin"), gems - 120);
  EXPECT_EQ(User::Self()->coin, gems - 120);

  screen->useClicked(nullptr);  // owned now: wears it
  ASSERT_TRUE(until([] { return SkinBag::Self()->curEquipID(5003) == 800302; }));
  EXPECT_EQ(screen->wornSkin(), 800302);
  int entry = 0;
  for (const CardSkin& s : SkinBag::Self()->getSkinList(5003))
    if (s.skinId == 800302) entry = s.id;
  EXPECT_EQ(serverElement("skin", entry)["status"].asInt(), 1);
  EXPECT_EQ(serverElement("skin", 3)["status"].asInt(), 0) << "the type's previous skin";
}
