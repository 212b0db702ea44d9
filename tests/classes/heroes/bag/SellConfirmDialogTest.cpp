/*
 * Checks the dialog that asks before a sale: the price it shows, the nodes it keeps for a worn
 * piece, an unworn piece and an item stack, and what its two buttons do. The fixture gives one
 * equipment row, one item row, fixed sale rates and a player with a worn and an unworn sword.
 * Tests build a dialog from these, gather what its node tree holds, and compare that with the kind
 * of thing being sold.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>

#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "data/EquipLvUpPrototype.h"
#include "data/EquipPrototype.h"
#include "data/ItemPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/TextHolder.h"
#include "heroes/bag/SellConfirmDialog.h"
#include "heroes/equipment/EquipModel.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

struct SellConfirmDialogTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<EquipPrototype>(R"({"iD": 400001, "itemName": "Equip_IronSword", "equipRarity": 1, "price": 1000})");
    addRow<ItemPrototype>(R"({"iD": 100001, "itemName": "Item_Potion", "price": 15})");
    // With these rates a sword sells for 1000 × 0.3 = 300 and a potion for 15 × 0.5, cut to 7.
    // Both swords are expected at 300 although their levels are 2 and 1.
    WorldParPrototype::shared().equipsale = 0.3f;
    WorldParPrototype::shared().itemsale = 0.5f;
    Json::Value player;
    const char* text = R"({"card": [{"id": 55, "cardId": 500111, "rarity": 2, "level": 1, "modifyType": 1}],
      "equip": [{"id": 1, "equipId": 400001, "equipLevel": 2, "cardId": 55, "equipPos": 1, "modifyType": 1},
                {"id": 2, "equipId": 400001, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1}]})";
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
  }
};

// The texts the labels under a node show, and how many rarity frames it holds.
struct Shown {
  std::vector<std::string> texts;
  int rarities = 0;
  bool shows(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
};

Shown shownBy(engine::Node* root) {
  Shown shown;
  forEachInTree(root, [&](engine::Node* n) {
    if (auto* holder = dynamic_cast<engine::TextHolder*>(n)) shown.texts.push_back(holder->text());
    // The comparison adds 1 for a rarity node and 0 for others. Hidden nodes count too, so a count
    // of 0 means the frame was taken out of the tree, not just hidden.
    shown.rarities += dynamic_cast<HeroRarity*>(n) != nullptr;
  });
  return shown;
}

}  // namespace

TEST(SellConfirmPrice, TheUnitPriceIsTruncatedBeforeTheCount) {
  // 15 × 0.5 is 7.5, cut to 7, and 7 × 3 gives 21. Multiplying by the count first would give 22.5
  // and so 22.
  EXPECT_EQ(SellConfirmDialog::itemStackPrice(15, 0.5f, 3), 21);
  EXPECT_EQ(SellConfirmDialog::itemStackPrice(15, 0.5f, 1), 7);
}

TEST_F(SellConfirmDialogTest, TheLayoutBindsEveryMember) {
  engine::Retained<SellConfirmDialog> d(SellConfirmDialog::make());
  ASSERT_NE(d.get(), nullptr);
  EXPECT_TRUE(d->layoutMembers().unbound().empty());
}

TEST_F(SellConfirmDialogTest, NodesAreRemovedByKind) {
  struct Case {
    const char* what;
    SellConfirmDialog* (*make)();
    const char* price;
    bool level;   // the level and its prefix
    bool wearer;  // the wearer's frame and the warning
  };
  const Case cases[] = {
      {"worn piece",
       [] { return SellConfirmDialog::make(EquipModel::make(User::Self()->getEquipByDBId(1)), nullptr, nullptr); },
       "300", true, true},
      {"unworn piece",
       [] { return SellConfirmDialog::make(EquipModel::make(User::Self()->getEquipByDBId(2)), nullptr, nullptr); },
       "300", true, false},
      {"items", [] { return SellConfirmDialog::make(Item(7, 100001, 3), nullptr, nullptr); }, "21", false, false},
  };
  for (const Case& c : cases) {
    engine::Retained<SellConfirmDialog> d(c.make());
    ASSERT_NE(d.get(), nullptr) << c.what;
    Shown shown = shownBy(d.get());
    EXPECT_TRUE(shown.shows(c.price)) << c.what;
    EXPECT_EQ(shown.shows("Lv."), c.level) << c.what;
    EXPECT_EQ(shown.shows("A hero wears this piece"), c.wearer) << c.what;
    // The piece's own frame is always removed; only the wearer's may stay.
    EXPECT_EQ(shown.rarities, c.wearer ? 1 : 0) << c.what;
  }
}

TEST_F(SellConfirmDialogTest, AnItemWithoutARowGivesNoDialog) {
  // The fixture's item row is 100001, so the lookup of 100999 fails and the caller has to expect
  // null.
  EXPECT_EQ(SellConfirmDialog::make(Item(7, 100999, 1), nullptr, nullptr), nullptr);
}

TEST_F(SellConfirmDialogTest, EachButtonRunsOnlyItsCallbackAtOnceAndCloses) {
  for (bool confirm : {true, false}) {
    int confirmed = 0, backed = 0;
    // Holding the dialog here keeps it alive after it leaves the scene, so its parent can still be
    // read below.
    engine::Retained<SellConfirmDialog> d(SellConfirmDialog::make(EquipModel::make(User::Self()->getEquipByDBId(2)),
                                                                  CallbackHelper::create([&] { ++confirmed; }),
                                                                  CallbackHelper::create([&] { ++backed; })));
    ASSERT_NE(d.get(), nullptr);
    scene->addChild(d.get());
    f.stepFrames(1);
    if (confirm)
      d->confirmClicked(nullptr);
    else
      d->backClicked(nullptr);
    // No frame is stepped between the click and these checks, so the callback must run inside the
    // click itself.
    EXPECT_EQ(confirmed, confirm ? 1 : 0);
    EXPECT_EQ(backed, confirm ? 0 : 1);
    EXPECT_EQ(d->parent(), nullptr) << "the dialog removes itself";
    // Frames pass while the counters, captured by reference, and the dialog are still in scope.
    f.stepFrames(2);
  }
}
