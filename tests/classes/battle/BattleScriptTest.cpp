/*
 * Pins the helpers that turn script JSON, hero ids and skin names into values for the battle
 * scene. Tables pair inputs with expected results, and many inputs are malformed on purpose: a
 * wrong JSON type, a site off the field or an excessive count must end in a default or a limit
 * instead of an error. No scene is needed and the tests share no state.
 */
#include "battle/BattleScript.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include "tests/support/LogCapture.h"

namespace bs = battle_script;

namespace {

Json::Value parse(const std::string& text) {
  Json::Value v;
  Json::Reader().parse(text, v);
  return v;
}

}  // namespace

// Below zero the value is a state, not health: -1 and -2 are Soul, and -3 is already None.
TEST(BattleScriptTest, LifeStatusFollowsCurHP) {
  struct Case {
    int hp;
    EHeroLifeStatus::Enum status;
  };
  for (const Case& c :
       {Case{5, EHeroLifeStatus::Alive}, Case{0, EHeroLifeStatus::Dead}, Case{-1, EHeroLifeStatus::Soul},
        Case{-2, EHeroLifeStatus::Soul}, Case{-3, EHeroLifeStatus::None}})
    EXPECT_EQ(bs::lifeStatusOf(c.hp), c.status) << c.hp;
}

// Icons drop the first five characters of a skin and sounds the first three: "0510101" gives "01"
// and "0101". Id 610001 keeps its whole name for icons and has neither avatar nor sound. For
// 680001 the longer "05101011" keeps its full name in the order icon but is still cut to "011" for
// the kill icon.
TEST(BattleScriptTest, NamesFollowTheIdRange) {
  struct Case {
    int id;
    const char* skin;
    const char* avatar;
    const char* orderIcon;
    const char* killIcon;
    const char* sound;
  };
  for (const Case& c : {
           Case{500101, "0510101", "Card_0510101.png", "Icon_01.png", "Icon_01.png", "0101"},
           Case{680001, "0510101", "Card_0510101.png", "Icon_01.png", "Icon_01.png", "0101"},
           Case{680001, "05101011", "Card_05101011.png", "Icon_05101011.png", "Icon_011.png", "01011"},
           Case{610001, "Goblin", "", "Icon_Goblin.png", "Icon_Goblin.png", ""},
           // a name no longer than the cut leaves nothing after it
           Case{500101, "abc", "Card_abc.png", "Icon_.png", "Icon_.png", ""},
           Case{500101, "abcde", "Card_abcde.png", "Icon_.png", "Icon_.png", "de"},
       }) {
    EXPECT_EQ(bs::avatarName(c.id, c.skin), c.avatar) << c.id << " " << c.skin;
    EXPECT_EQ(bs::orderIconName(c.id, c.skin), c.orderIcon) << c.id << " " << c.skin;
    EXPECT_EQ(bs::killIconName(c.id, c.skin), c.killIcon) << c.id << " " << c.skin;
    EXPECT_EQ(bs::soundKey(c.id, c.skin), c.sound) << c.id << " " << c.skin;
  }
  EXPECT_EQ(bs::eyeName("0510101"), "Eye_01.png");
  // A text exactly as long as the cut leaves nothing, and a shorter one does too instead of
  // reading past its end.
  EXPECT_EQ(bs::tail("abcde", 5), "");
  EXPECT_EQ(bs::tail("", 3), "");
}

// A slash or dot could turn a name from the script into a path to another folder, so such names
// are refused, as is the empty one.
TEST(BattleScriptTest, OnlyPlainNamesBecomePaths) {
  for (const char* plain : {"Hero_Melee", "a-b_9"}) EXPECT_TRUE(bs::isPlainName(plain)) << plain;
  for (const char* odd : {"", "../x", "a/b", "a.b", "a b", "%s"}) EXPECT_FALSE(bs::isPlainName(odd)) << odd;
}

// winState keeps the raw number, so 2 stays 2 without being a win. The string "1" and a script
// that is not an object both read as 0.
TEST(BattleScriptTest, WinIsOnlyOne) {
  struct Case {
    const char* script;
    bool win;
    int state;
  };
  for (const Case& c :
       {Case{R"({"isWin":1})", true, 1}, Case{R"({"isWin":2})", false, 2}, Case{R"({"isWin":0})", false, 0},
        Case{R"({})", false, 0}, Case{R"({"isWin":"1"})", false, 0}, Case{"[1]", false, 0}}) {
    EXPECT_EQ(bs::isWin(parse(c.script)), c.win) << c.script;
    EXPECT_EQ(bs::winState(parse(c.script)), c.state) << c.script;
  }
}

// Counts are held between 1 and 20, and a value of the wrong type counts as 1.
TEST(BattleScriptTest, HitCountIsOneToTwenty) {
  struct Case {
    const char* step;
    int hits;
  };
  for (const Case& c : {Case{R"({})", 1}, Case{R"({"actNum":0})", 1}, Case{R"({"actNum":-4})", 1},
                        Case{R"({"actNum":3})", 3}, Case{R"({"actNum":20})", 20}, Case{R"({"actNum":21})", 20},
                        Case{R"({"actNum":2000000000})", 20}, Case{R"({"actNum":"3"})", 1}})
    EXPECT_EQ(bs::hitCount(parse(c.step)), c.hits) << c.step;
}

TEST(BattleScriptTest, TooManyHitsAreLogged) {
  // The capture has to exist before the call whose warning it should catch.
  testing_support::LogCapture logs;
  bs::hitCount(parse(R"({"actNum":99})"));
  EXPECT_TRUE(logs.contains(engine::LogLevel::Warn, "battle", "actNum 99"));
}

// Bad entries are skipped one by one without losing the rest: "3x" is dropped, " 4" is read
// despite its space, and 99999999999 does not fit an int while the 7 after it does.
TEST(BattleScriptTest, FateTextGivesItsNumbers) {
  struct Case {
    const char* text;
    std::vector<int> fates;
  };
  for (const Case& c : {Case{"", {}}, Case{"2,5", {2, 5}}, Case{"1", {1}}, Case{"1,,3", {1, 3}},
                        Case{"a,2,3x, 4", {2, 4}}, Case{",", {}}, Case{"99999999999,7", {7}}, Case{"-1", {-1}}})
    EXPECT_EQ(bs::fateIndices(c.text), c.fates) << c.text;
}

// Sites count from 1 to 12 and slots from 0 to 11; anything else, including a site given as a
// string, gives -1.
TEST(BattleScriptTest, SitesOutsideTheFieldHaveNoSlot) {
  struct Case {
    int site;
    int slot;
  };
  for (const Case& c : {Case{1, 0}, Case{12, 11}, Case{0, -1}, Case{13, -1}, Case{-5, -1}})
    EXPECT_EQ(bs::slotOfSite(c.site), c.slot) << c.site;
  EXPECT_EQ(bs::slotOf(parse(R"({"pos":"3"})"), "pos"), -1);
}

TEST(BattleScriptTest, StepIsTheFirstObjectOfARecord) {
  EXPECT_EQ(bs::intOf(bs::stepOf(parse(R"([{"event":5},{"event":2}])")), "event"), 5);
  for (const char* odd : {"[]", R"({"event":2})", "[3]", "null"}) EXPECT_TRUE(bs::stepOf(parse(odd)).isNull()) << odd;
  // Entries of other types are dropped, not converted, so true does not turn into 1.
  EXPECT_EQ(bs::intsOf(parse(R"({"b":[1,"x",true,3]})"), "b"), (std::vector<int>{1, 3}));
  EXPECT_TRUE(bs::boolOf(parse(R"({"a":true})"), "a"));
  EXPECT_FALSE(bs::boolOf(parse(R"({"a":"yes"})"), "a"));
}
