/*
 * Checks the small item widgets against prototype rows and icon files made for the test. The
 * fixture adds equipment, pieces, recipes and one plain item, some of them pointing at equipment
 * that doesn't exist. Each test loads or creates a widget, gives it an id, row or number, and
 * reads back icon file names, label texts and the visible rarity frame. The failure cases fill the
 * widget with good content first, so they can tell that a failed update left it untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/LoadCCB.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/ItemPrototype.h"
#include "data/PiecePrototype.h"
#include "runtime/GenericItemWithText.h"
#include "runtime/NumberCircle.h"
#include "runtime/PieceIconCell.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

struct ItemWidgetsTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<EquipPrototype>(R"({"iD": 400001, "itemName": "equip400001", "equipRarity": 4})");
    addRow<EquipPrototype>(R"({"iD": 400002, "itemName": "equip400002", "equipRarity": 2})");
    // Piece 300001 leads to equipment 400001 of rarity 4, whereas piece 300009 names equipment
    // 499999, which has no row.
    addRow<PiecePrototype>(R"({"iD": 300001, "iconName": "piece300001", "equipid": 400001})");
    addRow<PiecePrototype>(R"({"iD": 300009, "iconName": "piece300009", "equipid": 499999})");
    // Recipe 200001 leads to equipment 400002 of rarity 2, whereas recipe 200404 names 404404,
    // which has no row.
    addRow<FormulaCombinePrototype>(R"({"formulaID": 200001, "itemID": 400002})");
    addRow<FormulaCombinePrototype>(R"({"formulaID": 200404, "itemID": 404404})");
    addRow<ItemPrototype>(R"({"iD": 100001, "itemName": "coin"})");
    loadTexts({{"itemname100001", "Coin"}, {"equipname400002", "Helmet"}});
    // The names match the rows' itemName and iconName plus ".png"; the tests compare only these
    // file names.
    for (const char* icon : {"equip400001.png", "equip400002.png", "piece300001.png", "piece300009.png", "coin.png"})
      writeFile(icon);
  }
  template <class T>
  T* load(const char* file) {
    T* widget = dynamic_cast<T*>(loadCCB(file));
    // A non-fatal check, because ASSERT can't be used in a function that returns a value; callers
    // assert on the pointer themselves.
    EXPECT_NE(widget, nullptr) << file;
    return widget;
  }
  static std::string iconName(const engine::Sprite* sprite) {
    const engine::Texture* t = sprite ? sprite->texture() : nullptr;
    if (!t) return "<none>";
    // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps to
    // 0, so the whole path is returned.
    return t->path().substr(t->path().rfind('/') + 1);
  }
  // Index of the first visible frame, or -1 when none is. All the frames must be bound, as they
  // are not checked for null.
  static int shownRarity(const HeroRarity* r) {
    for (int i = 0; i < HeroRarity::kFrames; ++i)
      if (r->frame(i)->isVisible()) return i;
    return -1;
  }
};

}  // namespace

TEST_F(ItemWidgetsTest, NumberCircleShowsTheNumber) {
  NumberCircle* badge = load<NumberCircle>("CCBPublish/CCB/NumberCircle.ccbi");
  ASSERT_NE(badge, nullptr);
  badge->setNum(17);
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(badge->childByTag(1))->text(), "17");
}

TEST_F(ItemWidgetsTest, NumberCircleWithoutItsLabelLogsAndShowsNothing) {
  // Created directly rather than from the layout, so nothing has bound _num when setNum runs.
  engine::Retained<NumberCircle> badge = NumberCircle::create();
  badge->setNum(3);
  EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "assert", "NumberCircle.cpp function:setNum line:"));
  EXPECT_EQ(badge->layoutMembers().unbound(), std::vector<std::string>{"_num"});
}

TEST_F(ItemWidgetsTest, PieceCellShowsTheEquipmentThePieceAndTheRarity) {
  PieceIconCell* cell = load<PieceIconCell>("CCBPublish/CCB/PieceIconCell.ccbi");
  ASSERT_NE(cell, nullptr);
  cell->setContent(300001);
  EXPECT_EQ(iconName(cell->equipIcon()), "equip400001.png");
  EXPECT_EQ(iconName(cell->pieceIcon()), "piece300001.png");
  EXPECT_EQ(shownRarity(cell->rarityFrame()), 4);
}

TEST_F(ItemWidgetsTest, RecipeLeavesThePieceIconFromBefore) {
  PieceIconCell* cell = load<PieceIconCell>("CCBPublish/CCB/PieceIconCell.ccbi");
  ASSERT_NE(cell, nullptr);
  cell->setContent(300001);
  // The recipe overload replaces the equipment icon and the rarity but doesn't touch the piece
  // icon, which still shows piece 300001.
  cell->setContent(DBTableBase<FormulaCombinePrototype, int>::findByID(200001));
  EXPECT_EQ(iconName(cell->equipIcon()), "equip400002.png");
  EXPECT_EQ(iconName(cell->pieceIcon()), "piece300001.png");
  EXPECT_EQ(shownRarity(cell->rarityFrame()), 2);
}

struct MissingRowCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything.
  void (*apply)(PieceIconCell*);
  const char* logged;
  friend void PrintTo(const MissingRowCase& c, std::ostream* os) { *os << c.name; }
};

class PieceCellMissingRowTest : public ItemWidgetsTest, public ::testing::WithParamInterface<MissingRowCase> {};

TEST_P(PieceCellMissingRowTest, LeavesTheCellAsItWasAndLogs) {
  PieceIconCell* cell = load<PieceIconCell>("CCBPublish/CCB/PieceIconCell.ccbi");
  ASSERT_NE(cell, nullptr);
  // Gives the cell known content: equipment 400001, piece 300001 and rarity 4. The failing call
  // after it must change none of the three.
  cell->setContent(300001);
  GetParam().apply(cell);
  EXPECT_EQ(iconName(cell->equipIcon()), "equip400001.png");
  EXPECT_EQ(iconName(cell->pieceIcon()), "piece300001.png");
  EXPECT_EQ(shownRarity(cell->rarityFrame()), 4);
  EXPECT_TRUE(logs.containsText(GetParam().logged)) << logs.dump();
}

// The lookup can fail at two steps: the piece itself has no row (300404), or the row exists but
// its equipment doesn't (300009 and recipe 200404).
INSTANTIATE_TEST_SUITE_P(
    Rows, PieceCellMissingRowTest,
    ::testing::Values(MissingRowCase{"NoSuchPiece", [](PieceIconCell* c) { c->setContent(300404); }, "no piece 300404"},
                      MissingRowCase{"PieceOfNoEquipment", [](PieceIconCell* c) { c->setContent(300009); },
                                     "piece 300009 names no equipment 499999"},
                      MissingRowCase{"RecipeOfNoEquipment",
                                     [](PieceIconCell* c) {
                                       c->setContent(DBTableBase<FormulaCombinePrototype, int>::findByID(200404));
                                     },
                                     "recipe 200404 names no equipment 404404"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemWidgetsTest, ItemWithTextShowsIconNameRarityAndCount) {
  GenericItemWithText* item = load<GenericItemWithText>("CCBPublish/CCB/GenericItemWithText.ccbi");
  ASSERT_NE(item, nullptr);
  item->updateUI(400002, 5);
  EXPECT_EQ(iconName(item->icon()), "equip400002.png");
  EXPECT_EQ(item->nameLabel()->text(), "Helmet");
  // The rarity widget as a whole must be visible as well as its inner frame 2, since the inner
  // flag alone says nothing about the parent.
  EXPECT_TRUE(item->rarityFrame()->isVisible());
  EXPECT_EQ(shownRarity(item->rarityFrame()), 2);
  EXPECT_EQ(item->numLabel()->text(), "5");
}

TEST_F(ItemWidgetsTest, ItemOfRarityZeroHidesTheFrame) {
  GenericItemWithText* item = load<GenericItemWithText>("CCBPublish/CCB/GenericItemWithText.ccbi");
  ASSERT_NE(item, nullptr);
  // The row for 100001 sets no rarity, so the whole rarity widget is hidden rather than showing
  // frame 0.
  item->updateUI(100001, 250);
  EXPECT_EQ(item->nameLabel()->text(), "Coin");
  EXPECT_FALSE(item->rarityFrame()->isVisible());
  EXPECT_EQ(item->numLabel()->text(), "250");
}

TEST_F(ItemWidgetsTest, ItemThatNoTableHoldsLeavesTheWidgetAsItWas) {
  GenericItemWithText* item = load<GenericItemWithText>("CCBPublish/CCB/GenericItemWithText.ccbi");
  ASSERT_NE(item, nullptr);
  item->updateUI(100001, 2);
  // No table holds 777777. The count must stay 2 and not become 9, so the row has to be found
  // before any label is written.
  item->updateUI(777777, 9);
  EXPECT_EQ(item->nameLabel()->text(), "Coin");
  EXPECT_EQ(item->numLabel()->text(), "2");
  EXPECT_TRUE(logs.containsText("no item-like row 777777"));
}
