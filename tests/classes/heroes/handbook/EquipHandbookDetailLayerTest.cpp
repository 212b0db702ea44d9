// The equipment page over the demo tables: materials in their slots, the labels, the passive, and moving
// from piece to piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TextLabel.h"
#include "heroes/handbook/EquipHandbookCell.h"
#include "heroes/handbook/EquipHandbookDetailLayer.h"
#include "tests/classes/heroes/handbook/HandbookWorld.h"

namespace {

// Tags of the page's layout under its panel.
constexpr int kPanel = 1;
// Tags need to be unique only among siblings: this 1 is looked up under the panel, the panel's own
// 1 under the page.
constexpr int kTitle = 1;
constexpr int kMaterials = 3;
constexpr int kNoMaterialsLabel = 4;
constexpr int kAttributes = 5;
constexpr int kNoTargetsLabel = 7;

struct EquipPage : HandbookWorld {
  void SetUp() override {
    HandbookWorld::SetUp();
    engine::Scene* s = EquipHandbookDetailLayer::scene();
    // The scene carries the page as its first child. An empty scene or another type gives null,
    // which the assertion below reports.
    page = dynamic_cast<EquipHandbookDetailLayer*>(s->children().empty() ? nullptr : s->children().front());
    ASSERT_TRUE(page);
    // The fixture's scene takes the page's scene in, which keeps the raw page pointer usable
    // during the test.
    scene->addChild(s);
  }
  // The panel must exist, since its result is used at once; the part itself may come back null.
  engine::Node* part(int tag) const { return page->childByTag(kPanel)->childByTag(tag); }
  static std::string textOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextLabel*>(node);
    // A fixed word sets a missing label apart from a label whose text is empty.
    return label ? label->text() : "<none>";
  }
  // Material slot 0 to 2 (their tags change with what they show).
  EquipHandbookCell* material(int slot) const {
    // The slot is found by child order: children 0 to 2 are the material cells and 3 to 5 their
    // placeholders.
    return dynamic_cast<EquipHandbookCell*>(part(kMaterials)->children()[static_cast<std::size_t>(slot)]);
  }
  // Per slot: the tag of the shown material, or "-" where the placeholder shows.
  std::string slots() const {
    std::string out;
    for (int i = 1; i <= 3; ++i) {
      engine::Node* cell = material(i - 1);
      // For slot i the placeholder is child i + 2, so the first slot pairs child 0 with child 3.
      engine::Node* placeholder = part(kMaterials)->children()[static_cast<std::size_t>(i + 2)];
      if (out.size()) out += ' ';
      // Exactly one of the pair should show; both or neither gives a question mark, which matches
      // no expected string.
      if (cell->isVisible() && !placeholder->isVisible())
        out += std::to_string(cell->tag());
      else if (!cell->isVisible() && placeholder->isVisible())
        out += '-';
      else
        out += '?';
    }
    return out;
  }
  EquipHandbookDetailLayer* page = nullptr;
};

}  // namespace

TEST_F(EquipPage, MaterialsTakeTheirSlots) {
  struct Case {
    int piece;
    const char* slots;
  };
  for (const Case& c :
       {Case{400005, "- 400003 -"}, Case{400004, "400002 - 400002"}, Case{400007, "400003 400005 400006"}}) {
    // One material goes to the middle slot, two go to the outer slots and three fill the row. The
    // same page is used throughout, so each piece also has to clear what the one before left in
    // the slots.
    page->setCard(c.piece);
    EXPECT_EQ(slots(), c.slots) << c.piece;
    EXPECT_TRUE(part(kMaterials)->isVisible());
    EXPECT_FALSE(part(kNoMaterialsLabel)->isVisible());
  }
  // Coming from a piece with three materials, the page must now hide the whole frame and not just
  // its cells.
  page->setCard(400001);
  EXPECT_FALSE(part(kMaterials)->isVisible()) << "a basic piece has no material frame";
  EXPECT_TRUE(part(kNoMaterialsLabel)->isVisible());
  EXPECT_EQ(page->getCurrentCard()->getId(), 400001);
}

TEST_F(EquipPage, ATopPieceSaysItIsAMaterialForNothing) {
  page->setCard(400003);
  EXPECT_FALSE(part(kNoTargetsLabel)->isVisible());
  std::vector<int> targets;
  // The list holds the pieces that 400003 is a material for; their ids are copied out so that the
  // order can be compared.
  for (const EquipPrototype* t : page->getCanCombineList()) targets.push_back(t->getId());
  EXPECT_EQ(targets, (std::vector<int>{400007, 400005})) << "highest rarity first";
  EXPECT_EQ(page->targetTable()->cellCount(), 2);
  page->setCard(400007);
  EXPECT_TRUE(part(kNoTargetsLabel)->isVisible());
  // The two targets of the previous piece must be gone from the table, not merely covered by the
  // label.
  EXPECT_EQ(page->targetTable()->cellCount(), 0);
}

TEST_F(EquipPage, AttributesAndThePassive) {
  page->setCard(400004);
  engine::Node* attributes = part(kAttributes);
  // The passive takes the last row. Rows are tagged from 1, so the number of children is also the
  // tag of that row.
  const int passiveRow = static_cast<int>(attributes->children().size());
  EXPECT_TRUE(attributes->childByTag(1)->isVisible());
  EXPECT_NE(textOf(attributes->childByTag(1)->childByTag(1)), "");
  EXPECT_TRUE(attributes->childByTag(passiveRow)->isVisible());
  EXPECT_EQ(textOf(attributes->childByTag(passiveRow)->childByTag(1)), "Armour +5");
  page->setCard(400008);  // a passive of another kind
  // Only the first kind of passive is written out with its value; this one falls back to a
  // localized text.
  EXPECT_EQ(textOf(attributes->childByTag(passiveRow)->childByTag(1)), localizedString("equipunactive4"));
  page->setCard(400001);
  EXPECT_FALSE(attributes->childByTag(passiveRow)->isVisible());
  // The row is emptied as well as hidden, so the text of the piece before does not linger.
  EXPECT_EQ(textOf(attributes->childByTag(passiveRow)->childByTag(1)), "");
}

TEST_F(EquipPage, TappingATargetShowsItAndItsMaterialsHoldThePieceBefore) {
  page->setCard(400003);
  engine::CellList* table = page->targetTable();
  engine::ListCell* first = table->cellAtIndex(0);
  ASSERT_TRUE(first);
  // The cell carries the id of its piece as its tag, and the target of the highest rarity comes
  // first.
  EXPECT_EQ(first->tag(), 400007);
  // The listener is called directly, as the table would on a tap. The page then changes piece and
  // its table empties, so the cell is not used after this.
  table->listener()->touched(table, first);
  ASSERT_EQ(page->getCurrentCard()->getId(), 400007);
  const std::vector<int>& materials = page->getCurrentCard()->combineMaterials;
  // Going from a material to its target must lead to a piece that really lists that material.
  EXPECT_NE(std::find(materials.begin(), materials.end(), 400003), materials.end());
  EXPECT_EQ(slots(), "400003 400005 400006");
  // Slot 1 is the middle one, counted from 0, and holds the second of the three materials.
  ASSERT_TRUE(material(1));
  material(1)->iconClicked(nullptr);  // 400005
  EXPECT_EQ(page->getCurrentCard()->getId(), 400005);
}

TEST_F(EquipPage, APieceOfMoreThanThreeMaterialsShowsThreeAndTheRestOfThePage) {
  // Starting from a piece without materials hides the frame, so the next call also has to bring it
  // back.
  page->setCard(400001);
  EquipPrototype* crown = DBTableBase<EquipPrototype, int>::findByID(400009);
  ASSERT_TRUE(crown);
  // The table row itself is changed before the page is told to show it, so the page meets four
  // materials for three slots. The fourth, 400006, must be left out without disturbing the others.
  crown->combineMaterials = {400001, 400002, 400003, 400006};
  page->setCard(400009);
  EXPECT_EQ(slots(), "400001 400002 400003");
  // The title and the current piece show that the page was filled to the end in spite of the
  // surplus material.
  EXPECT_EQ(textOf(part(kTitle)), crown->getLocalizedName());
  EXPECT_EQ(page->getCurrentCard()->getId(), 400009);
}
