/*
 * Checks the panel that combines pieces by a recipe, the list it opens to swap a chosen piece, and
 * the cells that show recipes and pieces. The tests open the equipment screen through a shared
 * fixture, then build a panel for a recipe id and compare its chosen pieces, tap targets and ok
 * button with what the player holds. Buttons have no names here, so helpers find them by their
 * exact layout position; moving them in the layout breaks these lookups.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/TextHolder.h"
#include "heroes/equipment/EquipCombineCell.h"
#include "heroes/equipment/EquipCombineLayer.h"
#include "heroes/equipment/EquipImproveCell.h"
#include "heroes/equipment/EquipListUI.h"
#include "heroes/equipment/EquipMainScene.h"
#include "tests/classes/heroes/equipment/EquipScreenFixture.h"

namespace {

const FormulaCombinePrototype* recipe(int id) { return DBTableBase<FormulaCombinePrototype, int>::findByID(id); }

// The slots whose tap target the panel still holds (the layout puts them at these places).
std::vector<int> tappableSlots(EquipCombineLayer* panel) {
  std::vector<int> slots;
  for (int n = 1; n <= EquipCombineLayer::kSlots; ++n) {
    bool found = false;
    forEachInTree(panel, [&](engine::Node* node) {
      // The slot number is turned into an x of 140, 320 or 500 in the row at y 330. Being in the
      // tree is enough to count, since neither visibility nor the enabled state is asked.
      found = found || (dynamic_cast<engine::ImageTapItem*>(node) && node->position().y == 330.f &&
                        node->position().x == (n == 1   ? 140.f
                                               : n == 2 ? 320.f
                                                        : 500.f));
    });
    if (found) slots.push_back(n);
  }
  return slots;
}

// Gives null when nothing tappable sits at this place, so callers check before they use it.
engine::ImageTapItem* okButton(EquipCombineLayer* panel) {
  engine::ImageTapItem* ok = nullptr;
  forEachInTree(panel, [&](engine::Node* node) {
    auto* item = dynamic_cast<engine::ImageTapItem*>(node);
    if (item && item->position().x == 200.f && item->position().y == 110.f) ok = item;
  });
  return ok;
}

using EquipCombineLayerTest = EquipScreenFixture;

}  // namespace

TEST_F(EquipCombineLayerTest, SlotsFollowTheMaterialCountAndTakeTheLowestLevelDistinctUnwornPieces) {
  EquipMainScene* screen = open();
  const struct {
    int recipe;
    // Maps a slot number to the id of the piece chosen for it, with -1 for a slot that found no
    // piece. A slot missing from the map is not used by the recipe.
    std::map<int, int> slots;
    std::vector<int> tappable;
    bool canCombine;
  } cases[] = {
      // One material, only worn: the middle slot, dimmed and without a piece.
      {200005, {{2, -1}}, {}, false},
      // The same prototype twice: the two lowest levels (1 then 2), never the same piece.
      {200004, {{1, 2}, {3, 4}}, {1, 3}, true},
      // Three: 42 and 43 tie at level 1, the lower id goes first; the bow is worn.
      {200007, {{1, 42}, {2, 2}, {3, -1}}, {1, 2}, false},
  };
  for (const auto& c : cases) {
    engine::Retained<EquipCombineLayer> panel(EquipCombineLayer::make(recipe(c.recipe), screen));
    ASSERT_TRUE(panel) << c.recipe;
    EXPECT_EQ(panel->slots(), c.slots) << c.recipe;
    EXPECT_EQ(tappableSlots(panel.get()), c.tappable) << c.recipe;
    ASSERT_NE(okButton(panel.get()), nullptr);
    EXPECT_EQ(okButton(panel.get())->isEnabled(), c.canCombine) << c.recipe;
  }
}

TEST_F(EquipCombineLayerTest, ThePickerOffersOnlyUnchosenUnwornPiecesOfTheSlotsKind) {
  EquipMainScene* screen = open();
  // Loading adds to the player: pieces 2, 3 and 4 from the fixture are still there below. Piece 6
  // belongs to hero 55, so it must stay off the list.
  load(R"({"equip": [{"id": 6, "equipId": 400002, "equipLevel": 7, "cardId": 55, "equipPos": 3, "modifyType": 1}]})");
  EquipCombineLayer* panel = EquipCombineLayer::make(recipe(200004), screen);
  scene->addChild(panel);
  // The panel starts with 2 in slot 1 and 4 in slot 3, which leaves 3 to offer. Choosing it
  // replaces the piece in slot 1 and leaves slot 3 alone, hence 3 and 4 afterwards.
  panel->popEquipListUI(1);
  std::vector<EquipListUI*> lists = onScene<EquipListUI>();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(ids(lists.front()->pieces()), std::vector<int>{3}) << "2 and 4 are chosen, 6 is worn";
  lists.front()->equipCellSelectedFromList(User::Self()->getEquipByDBId(3));
  EXPECT_EQ(panel->getSelectedUserEquips(), (std::vector<int>{3, 4}));
  panel->popEquipListUI(2);  // not a slot of this recipe
  f.stepFrames(2);
  // An empty result also shows that the first list has left the scene after its choice.
  EXPECT_TRUE(onScene<EquipListUI>().empty());
}

TEST_F(EquipCombineLayerTest, OkWhileTheScreenIsBusySendsNothingAndClosesThePanel) {
  EquipMainScene* screen = open();
  reply("EnhancedEquipmentServlet", R"({"errorCode": {"code": 0}})", 5);
  // The improve request is the one that keeps the screen busy. It also accounts for the single
  // request counted below, so ok has added none.
  screen->actionImprove(42, false);
  EquipCombineLayer* panel = EquipCombineLayer::make(recipe(200004), screen);
  scene->addChild(panel);
  panel->okClicked(nullptr);
  EXPECT_EQ(sent(), 1u);
  EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(EquipCombineLayerTest, CellsShowTheirCountBadgeAndWearerAndReportMissingRows) {
  EquipMainScene* screen = open();
  auto badgeShown = [](EquipCombineCell* cell) {
    bool shown = false;
    forEachInTree(cell, [&](engine::Node* n) {
      auto* holder = dynamic_cast<engine::TextHolder*>(n);
      // The badge is the node between the cell and a label, so a label exactly two levels down
      // leads to it. Labels placed directly in the cell are skipped.
      if (holder && n->parent() && n->parent() != cell && n->parent()->parent() == cell)
        shown = n->parent()->isVisible();
    });
    return shown;
  };
  engine::Retained<EquipCombineCell> cell(EquipCombineCell::make());
  ASSERT_TRUE(cell);
  cell->replaceUI(recipe(200004), 1, screen);
  EXPECT_FALSE(badgeShown(cell.get()));
  // The same cell is filled again with a count of 2, so the badge hidden for a count of 1 has to
  // come back.
  cell->replaceUI(recipe(200005), 2, screen);
  EXPECT_TRUE(badgeShown(cell.get()));
  EXPECT_TRUE(messages().empty());

  // This recipe has a result but no materials or cost, which the cell reports as a message.
  addRow<FormulaCombinePrototype>(R"({"formulaID": 200009, "itemID": 400001})");
  cell->replaceUI(recipe(200009), 1, screen);
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot get cost for combining 200009"});

  engine::Retained<EquipImproveCell> piece(EquipImproveCell::make());
  ASSERT_TRUE(piece);
  auto wearerShown = [&] {
    int shown = 0;
    forEachInTree(piece.get(), [&](engine::Node* n) {
      if (n->position().x == 160.f && n->position().y == 200.f && n->isVisible()) ++shown;
    });
    return shown > 0;
  };
  piece->replaceUI(User::Self()->getEquipByDBId(1), screen);
  EXPECT_TRUE(wearerShown());
  // Piece 42 is unworn, and the cell still carries the state of worn piece 1. Reusing a cell must
  // therefore hide the wearer's frame again.
  piece->replaceUI(User::Self()->getEquipByDBId(42), screen);
  EXPECT_FALSE(wearerShown());
  // The id is changed on a copy, so the player's own piece 42 keeps its valid prototype.
  Equip unknown = User::Self()->getEquipByDBId(42);
  unknown.equipId = 499999;
  piece->replaceUI(unknown, screen);
  EXPECT_EQ(messages().back(), "Cannot find equip 499999 in EquipTable");
}
