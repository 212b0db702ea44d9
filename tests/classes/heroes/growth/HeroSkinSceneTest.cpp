/*
 * Tests the skin screen of a hero: which skins it lists, which one it selects, its title, and the
 * purchase texts and button. The fixture writes skin rows for two hero types, loads a player who
 * owns two skins of the first type, then loads the layout and attaches the screen. Each test
 * starts with setCard, which fixes the type and the selection, and may then move on with
 * selectSkin. Rows or player data a test adds go in before setCard so that the screen takes them
 * into account.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "data/HeroSkinPrototype.h"
#include "data/User.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TextHolder.h"
#include "heroes/growth/HeroSkinScene.h"
#include "heroes/growth/HeroSkinTableCell.h"
#include "tests/classes/heroes/ShownTexts.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

// The extra text is pasted in before the closing brace, so it must be empty or begin with a comma.
// The same animation name is given for every rarity, so a card of any of them finds one.
std::string skinRow(int id, int type, const char* extra) {
  return "{\"iD\": " + std::to_string(id) + ", \"cardID\": " + std::to_string(type) + ", \"skinName\": \"s" +
         std::to_string(id) +
         "\", \"greenanimationName\": \"a\", \"blueanimationName\": \"a\", \"purpleanimationName\": \"a\", "
         "\"goldenanimationName\": \"a\", \"specialanimationName\": \"a\"" +
         extra + "}";
}

struct HeroSkinSceneTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    // Type 5001 has rows 800101 to 800103 and 800105: a gap at 800104.
    addRow<HeroSkinPrototype>(skinRow(800101, 5001, ""));
    addRow<HeroSkinPrototype>(skinRow(800102, 5001, ", \"price\": -1"));
    // The two purchase conditions meet here: the player's 100 coins cover the price of 30, but VIP
    // level 2 is below the 3 required.
    addRow<HeroSkinPrototype>(skinRow(800103, 5001, ", \"price\": 30, \"vipBuy\": 3"));
    addRow<HeroSkinPrototype>(skinRow(800105, 5001, ", \"price\": 50"));
    addRow<HeroSkinPrototype>(skinRow(800201, 5002, ""));
    load(R"({"role": {"vipLevel": 2, "coin": 100},
      "card": [{"id": 1, "cardId": 500111, "rarity": 1, "level": 3, "modifyType": 1},
               {"id": 2, "cardId": 500211, "rarity": 1, "level": 3, "modifyType": 1}],
      "skin": [{"id": 7, "skinId": 800105, "status": 1, "cardId": 5001, "modifyType": 1},
               {"id": 8, "skinId": 800101, "status": 0, "cardId": 5001, "modifyType": 1}]})");
    screen = dynamic_cast<HeroSkinScene*>(loadCCB(HeroSkinScene::kLayout));
    ASSERT_NE(screen.get(), nullptr);
    scene->addChild(screen.get());
  }
  // A later call adds to the user rather than replacing it: one test loads only a skin and still
  // finds card 2. An ASSERT failing in here leaves only this function, not the caller.
  static void load(const char* text) {
    Json::Value player;
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
  }
  // Whether a member node (by the text it holds) is shown.
  bool showsText(const std::string& text) { return ::showsText(screen.get(), text); }
  engine::Retained<HeroSkinScene> screen;
};

}  // namespace

TEST_F(HeroSkinSceneTest, TheListIsEveryRowOfTheTypeSoTheWornSkinIsListedPastAGap) {
  screen->setCard(User::Self()->getCardByUID(1));
  EXPECT_EQ(screen->skinList(), (std::vector<int>{800101, 800102, 800103, 800105}));
  // Both 800105 and 800101 are owned; the status of 1 marks the worn one.
  EXPECT_EQ(screen->wornSkin(), 800105);
  EXPECT_EQ(screen->selectedSkin(), 800105);
  // One cell per listed skin, so the gap at 800104 leaves no empty cell.
  EXPECT_EQ(screen->cellCount(screen->table()), 4);
  EXPECT_FALSE(screen->useButton()->isEnabled()) << "the worn skin";
  EXPECT_TRUE(showsText("In use"));
}

TEST_F(HeroSkinSceneTest, TheTitleIsTheSelectedSkinsOwnName) {
  // The bare prefix is given a text too: translating it alone and appending the id would show
  // raw800101.
  loadTexts({{"skinname800105", "Winter Guard"}, {"skinname800101", "Warden of the March"}, {"skinname", "raw"}});
  screen->setCard(User::Self()->getCardByUID(1));
  EXPECT_TRUE(showsText("Winter Guard"));
  screen->selectSkin(800101);
  EXPECT_TRUE(showsText("Warden of the March"));
  EXPECT_FALSE(showsText("raw800101")) << "the key is the prefix and the id, looked up as one";
}

TEST_F(HeroSkinSceneTest, AHeroWithTwoSkinsShowsTwoCellsOnTheScreen) {
  load(R"({"skin": [{"id": 9, "skinId": 800201, "status": 1, "cardId": 5002, "modifyType": 1}]})");
  // The second row makes a list of two, of which 800201 is worn and 800202 is for sale.
  addRow<HeroSkinPrototype>(skinRow(800202, 5002, ", \"price\": 400"));
  screen->setCard(User::Self()->getCardByUID(2));
  ASSERT_EQ(screen->skinList(), (std::vector<int>{800201, 800202}));
  for (int i = 0; i < 2; ++i) {
    engine::ListCell* cell = screen->table()->cellAtIndex(i);
    ASSERT_TRUE(cell) << i;
    // The skin's own view hangs in the list cell under tag 1.
    auto* skin = dynamic_cast<HeroSkinTableCell*>(cell->childByTag(1));
    ASSERT_TRUE(skin) << i;
    // The cell's local box is carried through all its parents into world coordinates, so a table
    // placed or scrolled wrongly would push it out of the 640 × 960 screen.
    engine::Rect box = skin->nodeToWorld().apply(engine::Rect(engine::Point::Zero, skin->contentSize()));
    EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= 640 && box.minY() >= 0 && box.maxY() <= 960) << i;
    EXPECT_TRUE(skin->isVisible() && cell->isVisible()) << i;
  }
}

TEST_F(HeroSkinSceneTest, ATypeThatWearsNoneSelectsItsDefaultSkin) {
  screen->setCard(User::Self()->getCardByUID(2));
  // 0 means that no skin of the type is worn; both skins in the player data belong to type 5001.
  EXPECT_EQ(screen->wornSkin(), 0);
  EXPECT_EQ(screen->selectedSkin(), 800201);
  EXPECT_EQ(screen->skinList(), (std::vector<int>{800201}));
  // The default skin is selected without being owned, so the button offers a purchase.
  EXPECT_TRUE(showsText("Buy"));
}

TEST_F(HeroSkinSceneTest, ThePurchaseNodeAndTheButtonFollowPriceAndVipLevel) {
  screen->setCard(User::Self()->getCardByUID(1));
  struct Case {
    int skin;
    bool enabled;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {800102, false, {"Not for sale", "Buy"}},  // price -1
      {800103, false, {"30", "3", "Buy"}},       // VIP 3 wanted, the player has 2
      {800101, true, {"Use"}},                   // owned, not worn
  };
  // The owned skin has to come last: the check after the loop relies on it to show that the text
  // for an unsellable skin disappears again.
  for (const Case& c : cases) {
    screen->selectSkin(c.skin);
    // For 800103 the button is off because of the VIP level alone, since the coins would be
    // enough.
    EXPECT_EQ(screen->useButton()->isEnabled(), c.enabled) << c.skin;
    for (const auto& t : c.shown) EXPECT_TRUE(showsText(t)) << c.skin << " " << t;
  }
  EXPECT_FALSE(showsText("Not for sale")) << "the last skin is owned";
}
