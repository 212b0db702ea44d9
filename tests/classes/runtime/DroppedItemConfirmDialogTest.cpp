/*
 * Creates dropped-item dialogs and checks which panel nodes they show, what texts and pictures
 * they carry, and what happens when table rows or layout nodes are absent. The fixture first fills
 * the equipment, piece, formula and text tables and writes the icon files, because the checks read
 * the dialog as soon as create returns. Nodes of the panel are then reached by tag: 1 icon, 2
 * name, 3 count, 5 description, 6 piece cell. The last two tests write their own layout into the
 * writable folder, which is searched before the packaged one.
 */
#include "runtime/DroppedItemConfirmDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/PiecePrototype.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "runtime/HeroRarity.h"
#include "runtime/PieceIconCell.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

// An item-like row the tables do not hold.
class LooseItem : public GenericItem {
 public:
  explicit LooseItem(int id) : GenericItem(id) {}
  std::string getLocalizedName() const override { return "Loose"; }
  std::string getLocalizedDesc() const override { return "Not in any table"; }
  int getItemId() const override { return _id; }
};

struct DroppedItemTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    // Piece 300001 points here through its equipid, so its cell takes the equipment picture and
    // rarity 3 from this row.
    addRow<EquipPrototype>(R"({"iD": 400001, "itemName": "equip400001", "equipRarity": 3})");
    addRow<EquipPrototype>(R"({"iD": 400000, "itemName": "equip400000", "equipRarity": 2})");
    addRow<PiecePrototype>(R"({"iD": 300001, "iconName": "piece300001", "equipid": 400001})");
    // The recipe case looks up 299999, the formula's own id, not the id of the equipment it makes.
    addRow<FormulaCombinePrototype>(R"({"formulaID": 299999, "itemID": 400001})");
    loadTexts({{"itemname300001", "Sword shard"}, {"equipname400000", "Shield"}});
    writeFile("equip400001.png");
    writeFile("equip400000.png");
    writeFile("piece300001.png");
  }
  // Walks three nested nodes, each with tag 1, and dereferences every step, so a layout written by
  // a test has to keep these three levels whatever else it drops.
  static engine::Node* panelOf(ConfirmDialog* d) { return d->childByTag(1)->childByTag(1)->childByTag(1); }
  static engine::Sprite* iconOf(ConfirmDialog* d) { return dynamic_cast<engine::Sprite*>(panelOf(d)->childByTag(1)); }
  static PieceIconCell* cellOf(ConfirmDialog* d) { return dynamic_cast<PieceIconCell*>(panelOf(d)->childByTag(6)); }
  static std::string textOf(ConfirmDialog* d, int tag) {
    return dynamic_cast<engine::TextLabel*>(panelOf(d)->childByTag(tag))->text();
  }
  static bool endsWith(const engine::Texture* t, const std::string& tail) {
    // The length test has to come first: the sizes are unsigned, so for a path shorter than the
    // tail the start offset would wrap round to a huge value. A null texture simply gives false.
    return t && t->path().size() >= tail.size() &&
           t->path().compare(t->path().size() - tail.size(), tail.size(), tail) == 0;
  }
};

struct DropCase {
  const char* name;
  int id;
  bool piece;
  // GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
  // raw bytes of the struct.
  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class DroppedItemKindTest : public DroppedItemTest, public ::testing::WithParamInterface<DropCase> {};

}  // namespace

TEST_P(DroppedItemKindTest, PiecesShowTheCellAndEverythingElseTheIcon) {
  const GenericItem* item = GenericItem::getGenericItem(GetParam().id);
  ASSERT_NE(item, nullptr);
  ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, 3);
  ASSERT_NE(dialog, nullptr);
  // The cell and the icon exclude each other: for the piece the cell is visible and the icon
  // hidden, for the recipe and the equipment it is the other way round.
  EXPECT_EQ(cellOf(dialog)->isVisible(), GetParam().piece);
  EXPECT_EQ(iconOf(dialog)->isVisible(), !GetParam().piece);
  EXPECT_EQ(textOf(dialog, 3), "X3");
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ids, DroppedItemKindTest,
                         ::testing::Values(DropCase{"Piece300001", 300001, true},
                                           DropCase{"Recipe299999", 299999, false},
                                           DropCase{"Equipment400000", 400000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroppedItemTest, IconShowsTheItemsPictureRarityNameAndDescription) {
  ConfirmDialog* dialog = DroppedItemConfirmDialog::create(GenericItem::getGenericItem(400000), 12);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(endsWith(iconOf(dialog)->texture(), "equip400000.png"));
  // The rarity node hangs under the icon, not under the panel; equipRarity 2 of the row makes
  // frame 2 the visible one.
  auto* rarity = dynamic_cast<HeroRarity*>(iconOf(dialog)->childByTag(4));
  ASSERT_NE(rarity, nullptr);
  EXPECT_TRUE(rarity->frame(2)->isVisible());
  EXPECT_FALSE(rarity->frame(0)->isVisible());
  EXPECT_EQ(textOf(dialog, 2), "Shield");
  EXPECT_EQ(textOf(dialog, 3), "X12");
  EXPECT_EQ(textOf(dialog, 5), "");
  // The dialog is handed back without a parent; adding it to a scene is left to the caller.
  EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(DroppedItemTest, PieceFillsTheCellFromThePieceTable) {
  ConfirmDialog* dialog = DroppedItemConfirmDialog::create(GenericItem::getGenericItem(300001), 1);
  ASSERT_NE(dialog, nullptr);
  PieceIconCell* cell = cellOf(dialog);
  // One cell joins two rows: this picture belongs to equipment 400001, the next one to the piece
  // itself.
  EXPECT_TRUE(endsWith(cell->equipIcon()->texture(), "equip400001.png"));
  EXPECT_TRUE(endsWith(cell->pieceIcon()->texture(), "piece300001.png"));
  EXPECT_TRUE(cell->rarityFrame()->frame(3)->isVisible());
  EXPECT_EQ(textOf(dialog, 2), "Sword shard");
}

TEST_F(DroppedItemTest, PieceMissingFromThePieceTableLeavesTheCellAsItWas) {
  // No piece row has id 300005, yet the cell is shown below, so the choice between cell and icon
  // does not depend on finding the row. The description still arrives, because it comes from the
  // item.
  LooseItem loose(300005);
  ConfirmDialog* dialog = DroppedItemConfirmDialog::create(&loose, 2);
  ASSERT_NE(dialog, nullptr);
  PieceIconCell* cell = cellOf(dialog);
  EXPECT_TRUE(cell->isVisible());
  EXPECT_EQ(cell->equipIcon()->texture(), nullptr);
  EXPECT_TRUE(logs.containsText("no piece 300005"));
  EXPECT_EQ(textOf(dialog, 5), "Not in any table");
}

TEST_F(DroppedItemTest, MissingPanelNodesAreSkippedAndLogged) {
  // Keeps the three levels that panelOf walks and, of the panel's contents, the count label alone,
  // so the count can still be read while the other nodes are absent.
  writeFile("CCBPublish/CCB/PickupItem2.ccbi", R"({ "format": 1, "root": { "class": "ConfirmDialog", "children": [
    { "class": "Node", "tag": 1, "children": [ { "class": "Node", "tag": 1, "children": [
      { "class": "Node", "tag": 1, "children": [ { "class": "TextLabel", "tag": 3 } ] } ] } ] } ] } })");
  ConfirmDialog* dialog = DroppedItemConfirmDialog::create(GenericItem::getGenericItem(400000), 4);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textOf(dialog, 3), "X4");
  EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "assert", "DroppedItemConfirmDialog.cpp function:create line:"));
}

TEST_F(DroppedItemTest, UnreadableLayoutGivesNull) {
  writeFile("CCBPublish/CCB/PickupItem2.ccbi", "not json");
  EXPECT_EQ(DroppedItemConfirmDialog::create(GenericItem::getGenericItem(400000), 1), nullptr);
}
