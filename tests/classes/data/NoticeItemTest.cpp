/*
 * Builds notices from JSON elements and checks what is derived from them: category, title, revenge
 * id and rewards. The last test takes one object through several updates to see what is kept and
 * what is rebuilt.
 */
#include "data/NoticeItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// One element and what must be derived from it; a reward is a pair of id and amount.
struct NoticeCase {
  const char* json;
  int category;
  std::string title;
  int revengeId;
  std::vector<NoticeItem::Reward> rewards;
  bool rewarded;
};

}  // namespace

TEST(NoticeItem, ReadsMailsAndNoticesFromTheirElements) {
  loadTexts(R"({"a": {"stringId": "noticetitle1", "zh": "Notice"}})");
  // In the first case parm3 gives {999998, 100} and parm5 gives {100001, 2}, while "300001" has no
  // amount and is skipped. parm4 feeds id 999999, as the 250 in the fourth case does. Zero,
  // negative, malformed or non-text values give no reward.
  const NoticeCase cases[] = {
      {R"({"id": 1, "type": 100, "title": "Mail", "parm3": "100", "parm4": "", "parm5": "100001,2|300001"})",
       2,
       "Mail",
       0,
       {{999998, 100}, {100001, 2}},
       false},
      {R"({"id": 2, "type": 1, "title": "dropped"})", 1, "Notice", 0, {}, false},
      {R"({"id": 3, "type": 100, "parm2": "0"})", 2, "noticetitle100", 0, {}, false},
      {R"({"id": 4, "type": 100, "parm2": "17", "parm4": "250"})", 2, "noticetitle100", 17, {{999999, 250}}, false},
      {R"({"id": 5, "type": 101, "parm3": "0", "parm4": "-5", "parm5": "1|2,3,4|x"})",
       2,
       "noticetitle101",
       0,
       {},
       true},
      {R"({"id": 6, "type": 101, "parm5": "100001,1"})", 2, "noticetitle101", 0, {{100001, 1}}, false},
      {R"({"id": 7, "type": 100, "title": 3, "parm3": 100, "parm5": ["1,2"]})", 2, "noticetitle100", 0, {}, false},
  };
  for (const NoticeCase& k : cases) {
    NoticeItem n = NoticeItem::createFromJson(parseJsonCpp(k.json));
    EXPECT_EQ(n.getCategory(), k.category) << k.json;
    EXPECT_EQ(n.getTitle(), k.title) << k.json;
    EXPECT_EQ(n.revengeId, k.revengeId) << k.json;
    EXPECT_EQ(n.canRevenge(), k.revengeId != 0) << k.json;
    EXPECT_EQ(n.getRewardList(), k.rewards) << k.json;
    EXPECT_EQ(n.canReward(), !k.rewards.empty()) << k.json;
    // Among these cases only type 101 with an empty reward list counts as rewarded; type 100
    // without rewards does not.
    EXPECT_EQ(n.hasBeenReward(), k.rewarded) << k.json;
  }
}

TEST(NoticeItem, UpdateRebuildsTheRewardsAndAMailKeepsItsTitleWhenNoneIsSent) {
  NoticeItem n = NoticeItem::createFromJson(parseJsonCpp(
      R"({"id": 5, "type": 101, "title": "Gift", "parm1": "p", "status": 1, "createTime": 1767225600, "parm3": "9"})"));
  EXPECT_TRUE(n.isNew);
  EXPECT_EQ(n.createTime, 1767225600);
  EXPECT_EQ(n.parm1, "p");
  // No parm3 is sent, so the earlier reward of 9 disappears and the mail now counts as rewarded.
  n.updateFromJson(parseJsonCpp(R"({"id": 5, "type": 101, "status": 0})"));
  EXPECT_EQ(n.title, "Gift");
  EXPECT_FALSE(n.isNew);
  EXPECT_TRUE(n.getRewardList().empty());
  EXPECT_TRUE(n.hasBeenReward());
  n.updateFromJson(parseJsonCpp(R"({"id": 5, "type": 1})"));
  EXPECT_EQ(n.title, "");
  // A list has no named members, and JsonCpp throws when asked for one; the update must not let
  // that out.
  EXPECT_NO_THROW(n.updateFromJson(parseJsonCpp("[1]")));
}
