/*
 * Builds a hero cell for several formation sites and checks which of its site marks and selection
 * mark are visible.
 */
#include <gtest/gtest.h>

#include "data/Card.h"
#include "heroes/equipment/InhibitorCell.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

struct InhibitorCellTest : GameLayoutFixture {};

}  // namespace

TEST_F(InhibitorCellTest, TheFormationMarksFollowTheSite) {
  struct Case {
    int site;
    bool main;
    bool aux;
  };
  const Case cases[] = {{3, true, false}, {22, false, true}, {0, false, false}, {-1, false, false}};
  for (const Case& c : cases) {
    Card card;
    card.id = 1;
    card.rarity = 2;
    card.fightPos = c.site;
    // The cell is not added to a scene, so this reference is what keeps it alive.
    engine::Retained<InhibitorCell> cell(InhibitorCell::make(card));
    ASSERT_NE(cell.get(), nullptr);
    // An empty list means that every member the layout should fill found its node.
    EXPECT_TRUE(cell->layoutMembers().unbound().empty());
    EXPECT_EQ(cell->inSiteFlag()->isVisible(), c.main) << c.site;
    EXPECT_EQ(cell->auxSiteFlag()->isVisible(), c.aux) << c.site;
    cell->setSelected(true);
    EXPECT_TRUE(cell->selectedFlag()->isVisible());
    // Removing the highlight also hides the mark that setSelected(true) has just shown.
    cell->setHighlighted(false);
    EXPECT_FALSE(cell->selectedFlag()->isVisible());
  }
}
