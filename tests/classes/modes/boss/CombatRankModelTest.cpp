/*
 * Feeds hand-built ranking replies to the team and hero ranking models and to the comma-list
 * splitter beneath them, then checks the rows they build. The team test varies the number of
 * listed rows and the player's own rank, which together decide whether the own row is marked in
 * place or appended. The text test uses lists of unequal length, because one column may end before
 * another.
 */
#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>
#include <vector>

#include "modes/boss/CombatRankHeroModel.h"
#include "modes/boss/CombatRankTeamModel.h"
#include "modes/boss/RankRows.h"

namespace {

Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return v;
}

// Builds a reply with ranks 1 to rows plus the player's own entry. With rows 0 the loop never
// runs, so roleTops is absent rather than an empty array.
Json::Value tops(int rows, int selfRank) {
  Json::Value data(Json::objectValue);
  for (int i = 1; i <= rows; ++i) {
    Json::Value row(Json::objectValue);
    row["rank"] = i;
    data["roleTops"].append(row);
  }
  data["selfTop"]["rank"] = selfRank;
  data["selfTop"]["role_name"] = "me";
  return data;
}

}  // namespace

TEST(CombatRankModelTest, TheOwnRowIsMarkedOrAppended) {
  struct Case {
    int rows, selfRank;
    std::size_t size;
    int selfIndex;
  } cases[] = {
      {100, 0, 100, -1}, {100, 120, 101, 100}, {100, 7, 100, 6}, {100, -3, 101, 100}, {0, 1, 1, 0}, {5, 5, 5, 4},
  };
  // Own rank 0 means unranked: 100 rows and index -1. Rank 7 is found in the list at index 6,
  // while 120 and -3 match no row, so the own row is appended as the 101st at index 100.
  for (const Case& c : cases) {
    CombatRankTeamModel model;
    model.loadFromJson(tops(c.rows, c.selfRank));
    EXPECT_EQ(model.rows.size(), c.size) << c.rows << " " << c.selfRank;
    EXPECT_EQ(model.selfIndex, c.selfIndex) << c.rows << " " << c.selfRank;
  }
  CombatRankTeamModel model;
  model.loadFromJson(tops(100, 120));
  EXPECT_EQ(model.rows.back().roleName, "me");
}

TEST(CombatRankModelTest, RankingTextsAreCutAndNeverReadPastTheirEnd) {
  CombatRankTeamModel teams;
  teams.loadFromJson(
      parse(R"({"roleTops": [{"skin_id": "1,2,3,4,5,6,7", "card_rarity": "1,2", "card_level": "9,x,3"}]})"));
  // The skin list sets the number of heroes, cut from seven to five. Rarity and level are read by
  // the same position and become 0 where their text has ended or holds no number.
  ASSERT_EQ(teams.rows[0].heroes.size(), 5u);
  EXPECT_EQ(teams.rows[0].heroes[4].skinId, 5);
  EXPECT_EQ(teams.rows[0].heroes[1].rarity, 2);
  EXPECT_EQ(teams.rows[0].heroes[2].rarity, 0) << "the shorter text ends";
  EXPECT_EQ(teams.rows[0].heroes[1].level, 0) << "no number";
  CombatRankHeroModel heroes;
  heroes.loadFromJson(parse(R"({"cardTops": [{"role_id": 4, "equip_id": "1,2,3,4,5,6,7,8", "equip_level": "1,2,3"},
                                              {"equip_id": "", "skin_id": 800101}, 7]})"));
  // An array entry that is no object, here the 7, still yields a row with zero ids, so later rows
  // keep their positions.
  ASSERT_EQ(heroes.rows.size(), 3u);
  EXPECT_EQ(heroes.rows[0].equips.size(), 6u);
  EXPECT_EQ(heroes.rows[0].equips[5].level, 0);
  EXPECT_TRUE(heroes.rows[1].equips.empty());
  EXPECT_EQ(heroes.rows[1].skinId, 800101);
  EXPECT_EQ(heroes.rows[2].roleId, 0);
  struct Split {
    const char* text;
    std::vector<int> values;
  } splits[] = {{"", {}}, {"7", {7}}, {"1,,2", {1, 0, 2}}, {"99999999999,3", {0, 3}}, {"4,", {4, 0}}, {" 5", {5}}};
  // A gap or a trailing comma counts as a 0 value, and so does a number too large for an int:
  // "99999999999,3" gives 0 and 3.
  for (const Split& s : splits) EXPECT_EQ(rank_rows::splitInts(s.text, 6), s.values) << s.text;
}
