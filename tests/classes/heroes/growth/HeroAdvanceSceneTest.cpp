/*
 * Checks the choices of the advance screen up to the request body, without a server. The player is
 * loaded from JSON text and the real layout is used. Choosing a hero moves the screen from
 * ChooseHero to ChooseMaterials; touches on the material list then fill the slots, and
 * requestJson() turns target and slots into the body. Going back resets both.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "base/LoadCCB.h"
#include "data/HeroEvoPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/PushButton.h"
#include "heroes/growth/HeroAdvanceScene.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

struct HeroAdvanceSceneTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<HeroEvoPrototype>(R"({"cardId": 500111, "evoCoinCost": 300, "evoTarget": 500112,
      "materials": [{"id": 5002, "level": 2}], "maxevolv": 3, "mincardlv": 2})");
    // Hero 5 has an advance row of its own, so it is left out for its rarity of 4, above the row's
    // maxevolv of 3, and not for lack of a row.
    addRow<HeroEvoPrototype>(R"({"cardId": 500114, "evoCoinCost": 300, "evoTarget": 500115,
      "materials": [{"id": 5002, "level": 2}], "maxevolv": 3, "mincardlv": 2})");
    WorldParPrototype& par = WorldParPrototype::shared();
    par.universalid = 100010;
    par.universalnum1 = 2;
    load(R"({"card": [{"id": 1, "cardId": 500111, "rarity": 1, "level": 2, "modifyType": 1},
      {"id": 2, "cardId": 500211, "rarity": 1, "level": 2, "modifyType": 1},
      {"id": 3, "cardId": 500212, "rarity": 2, "level": 5, "fightPos": 2, "modifyType": 1},
      {"id": 4, "cardId": 500111, "rarity": 1, "level": 1, "modifyType": 1},
      {"id": 5, "cardId": 500114, "rarity": 4, "level": 9, "modifyType": 1}],
      "item": [{"id": 9, "itemId": 100010, "itemNum": 3, "modifyType": 1}]})");
    screen = dynamic_cast<HeroAdvanceScene*>(loadCCB(HeroAdvanceScene::kLayout));
    ASSERT_NE(screen.get(), nullptr);
    scene->addChild(screen.get());
    f.step();
  }
  static void load(const char* text) {
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
  }
  std::vector<int> listed() {
    std::vector<int> out;
    for (const Card& c : screen->heroSource().cards()) out.push_back(c.id);
    return out;
  }
  engine::Retained<HeroAdvanceScene> screen;
};

}  // namespace

TEST_F(HeroAdvanceSceneTest, OnlyEligibleHeroesAreListedOrAccepted) {
  EXPECT_EQ(listed(), (std::vector<int>{1})) << "4 is below its minimum level, 5 is of rarity 4";
  // Each is refused for another reason: 4 has level 1 where 2 is needed, 5 has too high a rarity,
  // and 2 has no advance row for its cardId 500211. A refusal leaves the state at ChooseHero.
  for (int uid : {4, 5, 2}) {
    screen->setDefaultCard(uid);
    EXPECT_EQ(screen->state(), EOperationState::ChooseHero) << uid;
  }
  screen->setDefaultCard(1);
  EXPECT_EQ(screen->state(), EOperationState::ChooseMaterials);
  EXPECT_EQ(screen->targetUid(), 1);
}

TEST_F(HeroAdvanceSceneTest, CrystalsAndCardsFillTheSlotsAndTheBody) {
  screen->setDefaultCard(1);
  ChooseMaterialDataSource& materials = screen->materialSource();
  ASSERT_EQ(materials.cards().size(), 2u) << "heroes 2 and 3 of the material type";
  // The crystal takes index 0, so heroes 2 and 3 are at 1 and 2.
  materials.touchIndex(2);
  EXPECT_EQ(screen->slots()[0], -1) << "hero 3 stands in the main formation";
  EXPECT_FALSE(materials.crystalMasked());
  materials.touchIndex(0);  // a crystal: 3 held, 2 per use
  // After one use 3 - 2 = 1 crystal is left, less than the 2 a second use needs, so the entry is
  // masked.
  EXPECT_TRUE(materials.crystalMasked()) << "too few left for a second use";
  materials.touchIndex(1);
  EXPECT_EQ(screen->requestJson(), R"({"cards":[1,0,2],"item":1})");

  materials.touchIndex(1);  // the same card again empties its slot
  EXPECT_EQ(screen->slots()[1], -1);
  // Slot buttons are tagged from 1 while slots count from 0, so tag 1 empties slot 0. Empty slots
  // are sent as -1, crystals as 0 and cards by their uid.
  engine::Retained<engine::Node> slotButton(engine::PushButton::create());
  slotButton->setTag(1);
  screen->swallowHeroClicked(slotButton.get());
  EXPECT_EQ(screen->slots()[0], -1) << "the slot's button empties it";
  EXPECT_EQ(screen->requestJson(), R"({"cards":[1,-1,-1],"item":0})");
}

TEST_F(HeroAdvanceSceneTest, BackToHeroChoiceClearsTheChoice) {
  screen->setDefaultCard(1);
  // A slot is filled first, so the -1 checked below proves that going back cleared it along with
  // the target.
  screen->pushMaterial(2);
  screen->activeHeroClicked(nullptr);
  EXPECT_EQ(screen->state(), EOperationState::ChooseHero);
  EXPECT_EQ(screen->targetUid(), -1);
  EXPECT_EQ(screen->slots()[0], -1);
}
