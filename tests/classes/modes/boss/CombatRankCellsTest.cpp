// The two ranking rows over their packaged layouts.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "modes/boss/CombatRankHeroCell.h"
#include "modes/boss/CombatRankTeamCell.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct RankCells : ManagerFixture {};

bool visible(engine::Node* root, int tag) {
  engine::Node* node = root ? root->childByTag(tag) : nullptr;
  return node && node->isVisible();
}

std::string text(engine::Node* root, int tag) {
  auto* label = dynamic_cast<engine::TextLabel*>(root ? root->childByTag(tag) : nullptr);
  return label ? label->text() : "<none>";
}

}  // namespace

TEST_F(RankCells, MedalsForTheFirstThreeAndTheFrameWithTheRankAfter) {
  engine::Retained<CombatRankTeamCell> cell(CombatRankTeamCell::make());
  ASSERT_NE(cell.get(), nullptr);
  struct Case {
    int rank;
    bool own;
    int shown;
    const char* label;
  } cases[] = {{1, false, 1, ""}, {2, false, 2, ""}, {3, true, 3, ""}, {4, false, 4, "4"}, {57, true, 4, "57"}};
  // Ranks 1 to 3 each light the medal with their own tag and leave the label empty. From 4 on the
  // frame tagged 4 is used with the number as text, so rank 57 shows node 4 and "57". The own-row
  // mark, tag 5, is independent of the rank.
  for (const Case& c : cases) {
    CombatRankTeamInfo row;
    row.rank = c.rank;
    cell->fillCell(row, c.own);
    engine::Node* medals = cell->childByTag(20);
    for (int tag = 1; tag <= 4; ++tag) EXPECT_EQ(visible(medals, tag), tag == c.shown) << c.rank << " " << tag;
    EXPECT_EQ(visible(medals, 5), c.own) << c.rank;
    EXPECT_EQ(text(cell.get(), 21), c.label);
  }
}

TEST_F(RankCells, AtMostFiveHeroesAndSixPieces) {
  engine::Retained<CombatRankTeamCell> team(CombatRankTeamCell::make());
  ASSERT_NE(team.get(), nullptr);
  CombatRankTeamInfo row;
  row.loadFromJson(
      parse(R"({"skin_id": "1,2,3,4,5,6,7", "card_rarity": "1,1,1,1,1,1,1", "card_level": "3,3,3,3,3,3,3"})"));
  team->fillCell(row, false);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(visible(team.get(), 30 + i)) << i;
  // Loading again must replace the seven heroes, not add to them: with two left, the second icon
  // stays and the third goes dark.
  row.loadFromJson(parse(R"({"skin_id": "1,2"})"));
  team->fillCell(row, false);
  EXPECT_TRUE(visible(team.get(), 32));
  EXPECT_FALSE(visible(team.get(), 33));
  EXPECT_FALSE(visible(team.get(), 43));

  engine::Retained<CombatRankHeroCell> hero(CombatRankHeroCell::make());
  ASSERT_NE(hero.get(), nullptr);
  CombatRankHeroInfo info;
  info.loadFromJson(parse(R"({"equip_id": "1,2,3,4,5,6,7,8", "equip_level": "1,2,3,4,5,6,7,8"})"));
  // The limit is applied while loading, so eight ids already leave six entries before the row is
  // filled.
  EXPECT_EQ(info.equips.size(), 6u);
  hero->fillCell(info, false);
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(visible(hero.get(), 30 + i)) << "no equipment rows: icons stay hidden";
}
