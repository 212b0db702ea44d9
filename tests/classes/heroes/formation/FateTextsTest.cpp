/*
 * Checks the wording of fates: the condition and effect sentences, the marker filling beneath
 * them, and the order of the rows. The fixture turns JSON into a FateItem and joins both
 * sentences, so one expected string covers the pair. The bracketed part comes from the fateactive
 * template and the braced part from one of the fateeffect templates, which shows where each value
 * landed.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "base/ValueFormat.h"
#include "data/DBTableBase.h"
#include "data/FateItem.h"
#include "heroes/formation/FateTexts.h"
#include "tests/classes/heroes/formation/FateFixture.h"

namespace {

struct FateTextsTest : FateFixture {
  static FateItem item(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str());
    return FateItem::createByJson(d);
  }
  // The default owner 500101 is Ardan, whose name fills the first marker of both templates when no
  // own skin changes it.
  std::string sentence(const std::string& json, int owner = 500101) {
    FateItem f = item(json);
    return fate_texts::conditionSentence(f, owner) + fate_texts::effectSentence(f, owner);
  }
};

struct SentenceCase {
  const char* what;
  std::string json;
  std::string expected;
};

}  // namespace

// In the case of the partner named twice, Lyra's rarity and skin conditions merge into the single
// entry R3*:S(Lyra·Star). It stands before Borin although his condition comes first, and the
// effect then names Borin.
TEST_F(FateTextsTest, SentencesFollowTheTemplates) {
  const std::vector<SentenceCase> cases = {
      {"one partner of a rarity", fate(2, cond(5002, 1, 3)), "[Ardan|R3*:Lyra]{Ardan:AP/Lyra/AD/15%}"},
      {"rarity 1 names the partner plainly", fate(2, cond(5002, 1, 1)), "[Ardan|Lyra]{Ardan:AP/Lyra/AD/15%}"},
      {"one partner in a skin", fate(2, cond(5002, 2, 800202)), "[Ardan|S(Lyra\xC2\xB7Star)]{Ardan:AP/Lyra/AD/15%}"},
      {"an own skin last names the skin", fate(1, cond(5002, 1, 1) + "," + cond(5001, 2, 800102)),
       "[Frost\xC2\xB7"
       "Ardan|Lyra]{Ardan:AP/Lyra/AD/15%}"},
      {"a partner after the own skin names the owner", fate(1, cond(5001, 2, 800102) + "," + cond(5002, 1, 1)),
       "[Ardan|Lyra]{Ardan:AP/Ardan/AD/15%}"},
      {"a partner named twice is listed once",
       fate(1, cond(5003, 1, 1) + "," + cond(5002, 1, 3) + "," + cond(5002, 2, 800202)),
       "[Ardan|R3*:S(Lyra\xC2\xB7Star)+Borin]{Ardan:AP/Borin/AD/15%}"},
      {"no conditions", fate(1, ""), "[|]{Ardan:AP//AD/15%}"},
      {"a fate skill", fate(3, cond(5002, 1, 1), "3", "2", "7"), "[Ardan|Lyra]{Ardan:Blaze=burns}"},
      {"an unknown skill slot", fate(3, cond(5002, 1, 1), "3", "4", "7"), "[Ardan|Lyra]{Ardan:=burns}"},
      {"an unknown effect type", fate(3, cond(5002, 1, 1), "9", "x", "1"), "[Ardan|Lyra]"},
  };
  for (const SentenceCase& c : cases) EXPECT_EQ(sentence(c.json), c.expected) << c.what;
  // Kept out of the table because the expected value is computed with the shared attribute
  // formatter instead of being written out.
  EXPECT_EQ(sentence(fate(2, cond(5002, 1, 1), "2", "fa_HP", "120")),
            "[Ardan|Lyra]{Ardan:HP=" + formatEquipAttributeValue("fa_HP", 120) + "}");
}

TEST_F(FateTextsTest, AMissingMarkerKeepsItsPlaceAndTheRestIsFilled) {
  // "$" is absent from the template, so it is logged and passed over, and "#" is still found
  // afterwards.
  EXPECT_EQ(fate_texts::fill("a # b", {{"$", "x"}, {"#", "y"}}), "a y b");
  EXPECT_TRUE(logs.containsText("Wrong!!!"));
}

TEST_F(FateTextsTest, FilledTextIsNeverSearchedForLaterMarkers) {
  // Each search must start behind the text just inserted. Starting again from the front would put
  // the second value into the inserted "$$" and give "#$-$".
  EXPECT_EQ(fate_texts::fill("#-$", {{"#", "$$"}, {"$", "#"}}), "$$-#");
  // Names that contain marker characters themselves must come through the real template unchanged.
  loadTexts({{"cardname800101", "A$*"}, {"cardname800201", "B#"}, {"fateactive", "[#|$]"}});
  EXPECT_EQ(fate_texts::conditionSentence(item(fate(1, cond(5002, 1, 1))), 500101), "[A$*|B#]");
}

TEST_F(FateTextsTest, RowsListTheActiveFatesFirst) {
  addFates(500101, {fate(1, cond(5002, 1, 1)), fate(2, cond(5003, 1, 1)), fate(3, cond(5002, 1, 1))});
  const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(500101);
  ASSERT_TRUE(row);
  // Only index 2 is active, so the expected order is F2, F1, F3: the active fate moves up and the
  // others keep their table order.
  std::vector<FateParams> rows = fate_texts::rows(*row, 500101, {2});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first, "F2");
  EXPECT_TRUE(rows[0].active && rows[0].activeFirst);
  EXPECT_EQ(rows[1].first, "F1");
  EXPECT_EQ(rows[2].first, "F3");
  EXPECT_FALSE(rows[1].active || rows[2].active);
}
