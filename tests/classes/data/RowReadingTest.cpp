/*
 * Runs one set of checks over many row types by hiding each behind a function that tells whether a
 * JSON text yields a row. One table lists the types, another gives those that need certain texts
 * along with a complete example. From these the tests build broken rows and expect each to be
 * refused with a single warning naming the table and id. The last test reads sample rows and
 * compares single members.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

namespace {

// Whether a row type keeps the row read from the JSON text.
using Reads = std::function<bool(const std::string&)>;

// Erases the row type: every instantiation returns the same std::function type, so differently
// typed rows fit into one array.
template <class Row>
Reads reads() {
  return [](const std::string& text) { return readRow<Row>(text).has_value(); };
}

// The name is compared with log text and with TextCase::rowType, so it must be spelled exactly as
// the row type logs it.
struct RowType {
  const char* name;
  Reads read;
};

// Only types listed here get the checks for non-objects and empty objects. A type that needs a
// text must also stand in kTextCases, or the empty object test will expect it to be read.
const RowType kRowTypes[] = {
    {"ItemPrototype", reads<ItemPrototype>()},
    {"PiecePrototype", reads<PiecePrototype>()},
    {"FormulaCombinePrototype", reads<FormulaCombinePrototype>()},
    {"EquipPrototype", reads<EquipPrototype>()},
    {"EquipCombinePrototype", reads<EquipCombinePrototype>()},
    {"EquipLvUpPrototype", reads<EquipLvUpPrototype>()},
    {"EquipPassivePrototype", reads<EquipPassivePrototype>()},
    {"EquipBookPrototype", reads<EquipBookPrototype>()},
    {"HeroPrototype", reads<HeroPrototype>()},
    {"NpcPrototype", reads<NpcPrototype>()},
    {"HeroSkinPrototype", reads<HeroSkinPrototype>()},
    {"CardCategoryPrototype", reads<CardCategoryPrototype>()},
    {"HeroExpPrototype", reads<HeroExpPrototype>()},
    {"HeroEvoPrototype", reads<HeroEvoPrototype>()},
    {"SkillPrototype", reads<SkillPrototype>()},
    {"BuffPrototype", reads<BuffPrototype>()},
    {"HeroAuxiliaryFormationPrototype", reads<HeroAuxiliaryFormationPrototype>()},
    {"FateSystemPrototype", reads<FateSystemPrototype>()},
    {"PayPrototype", reads<PayPrototype>()},
    {"StorePrototype", reads<StorePrototype>()},
    {"VipPrototype", reads<VipPrototype>()},
    {"VipTaskPrototype", reads<VipTaskPrototype>()},
    {"DailyQuestPrototype", reads<DailyQuestPrototype>()},
    {"DailyQuestRewardPrototype", reads<DailyQuestRewardPrototype>()},
    {"ActivityPrototype", reads<ActivityPrototype>()},
    {"FacebookParamsPrototype", reads<FacebookParamsPrototype>()},
    {"LuckyRollerPrototype", reads<LuckyRollerPrototype>()},
    {"MapPrototype", reads<MapPrototype>()},
    {"PveAllPrototype", reads<PveAllPrototype>()},
    {"FormationPrototype", reads<FormationPrototype>()},
    {"DialogPrototype", reads<DialogPrototype>()},
    {"ChallengePrototype", reads<ChallengePrototype>()},
    {"StarRewardPrototype", reads<StarRewardPrototype>()},
    {"BossBasePrototype", reads<BossBasePrototype>()},
    {"BossWarPrototype", reads<BossWarPrototype>()},
    {"GAFormationPrototype", reads<GAFormationPrototype>()},
    {"RoleExpPrototype", reads<RoleExpPrototype>()},
};

// The complete text holds members without braces, and the key in missing must be its last member,
// because the broken rows are made by cutting the end off.
struct TextCase {
  const char* rowType;
  Reads read;
  const char* complete;  // a row with every text it needs
  const char* missing;   // the text key the rows below lack
};

// PveAllPrototype takes its id from two numbers, so 0 * 1000 + 42 gives the 42 that the log check
// looks for. The empty "reward" shows that an empty text counts as present.
const TextCase kTextCases[] = {
    {"ItemPrototype", reads<ItemPrototype>(), R"("itemName": "x")", "itemName"},
    {"PiecePrototype", reads<PiecePrototype>(), R"("iconName": "x")", "iconName"},
    {"EquipPrototype", reads<EquipPrototype>(), R"("itemName": "x")", "itemName"},
    {"NpcPrototype", reads<NpcPrototype>(), R"("skinName": "x", "animationName": "x")", "animationName"},
    {"HeroSkinPrototype", reads<HeroSkinPrototype>(),
     R"("skinName": "x", "greenanimationName": "x", "blueanimationName": "x", "purpleanimationName": "x",
        "goldenanimationName": "x", "specialanimationName": "x")",
     "specialanimationName"},
    {"MapPrototype", reads<MapPrototype>(), R"("levelname": "x", "levelDescribe": "x")", "levelDescribe"},
    {"PveAllPrototype", reads<PveAllPrototype>(), R"("mapID": 0, "mappointID": 42, "sceneId": "x")", "sceneId"},
    {"FormationPrototype", reads<FormationPrototype>(), R"("skinID": "1")", "skinID"},
    {"DialogPrototype", reads<DialogPrototype>(), R"("npcIcon": "x", "npcName": "x", "text": "x")", "text"},
    {"StarRewardPrototype", reads<StarRewardPrototype>(), R"("reward": "")", "reward"},
    {"BossBasePrototype", reads<BossBasePrototype>(), R"("begintime": "x", "endtime": "x", "begindate": "x")",
     "begindate"},
    {"BossWarPrototype", reads<BossWarPrototype>(),
     R"("dungeonname": "x", "dungeondescription": "x", "dungeonRes": "x", "dungeonIcon": "x", "battlescene": "x")",
     "battlescene"},
};

// The complete row's members without the last one (the text named last).
std::string withoutLastText(const std::string& complete) {
  // Cuts at the last comma, so the last value must not contain one. For MapPrototype this leaves
  // "levelname": "x"; a row with a single text has no comma and gives an empty string.
  auto comma = complete.rfind(',');
  return comma == std::string::npos ? std::string() : complete.substr(0, comma);
}

// A row object of id 42 with the members given (each "" is left out).
std::string rowObject(const std::string& first, const std::string& second = std::string()) {
  std::string text = R"({"iD": 42)";
  for (const std::string& members : {first, second}) {
    // Skipping empty parts avoids a stray comma, which would make the JSON invalid. Two empty
    // parts give {"iD": 42}.
    if (!members.empty()) text += ", " + members;
  }
  return text + "}";
}

}  // namespace

TEST(RowReading, AnElementThatIsNoObjectIsSkippedWithOneLogLine) {
  for (const RowType& row : kRowTypes) {
    for (const char* element : {"3", "\"row\"", "[1]", "null"}) {
      // A fresh capture for each element keeps the expected count at 1.
      testing_support::LogCapture log;
      EXPECT_FALSE(row.read(element)) << row.name << " " << element;
      EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 1) << row.name << " " << element;
      // The id is logged as "?" because a value that is no object has none to read.
      EXPECT_TRUE(log.containsText(std::string(row.name) + " row ? skipped: not an object")) << row.name;
    }
  }
}

TEST(RowReading, AnEmptyObjectGivesARowOfDefaultsUnlessItNeedsATextMissingThere) {
  for (const RowType& row : kRowTypes) {
    bool needsText = false;
    // Wrapping one side in std::string makes == compare characters; two const char* would compare
    // addresses.
    for (const TextCase& c : kTextCases) needsText = needsText || std::string(c.rowType) == row.name;
    EXPECT_EQ(row.read("{}"), !needsText) << row.name;
  }
}

TEST(RowReading, ARowWithoutATextItNeedsIsSkippedWithOneLineNamingTableAndId) {
  for (const TextCase& c : kTextCases) {
    // Shows first that the complete row is accepted, so the refusals below can only be due to the
    // one text that is changed.
    EXPECT_TRUE(c.read(rowObject(c.complete))) << c.rowType;
    std::string others = withoutLastText(c.complete);
    // The text is first left out, then given as the number 7, which must count as missing too. For
    // MapPrototype the second row is {"iD": 42, "levelname": "x", "levelDescribe": 7}.
    const std::string broken[] = {rowObject(others), rowObject(others, std::string("\"") + c.missing + "\": 7")};
    for (const std::string& text : broken) {
      testing_support::LogCapture log;
      EXPECT_FALSE(c.read(text)) << text;
      EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 1) << text;
      EXPECT_TRUE(log.containsText(std::string(c.rowType) + " row 42 skipped")) << text;
      // The key is searched with its quotes, so a longer name that merely contains it does not
      // match.
      EXPECT_TRUE(log.containsText(std::string("\"") + c.missing + "\"")) << text;
    }
  }
}

TEST(RowReading, SmallRowsReadTheirMembers) {
  auto store = readRow<StorePrototype>(
      R"({"iD": 1, "item": 100001, "price": 50, "currencyType": 2, "discount": 0.5, "seat": 1001, "state": 1,
          "viplv": 3, "limitteam": 4, "limitsaleadd": 2})");
  EXPECT_EQ(store->item, 100001);
  EXPECT_FLOAT_EQ(store->discount, 0.5f);
  EXPECT_EQ(store->seat, 1001);
  EXPECT_EQ(store->limitsaleadd, 2);
  auto task = readRow<VipTaskPrototype>(
      R"({"iD": 3, "drop": 7, "rewardtype": 1, "task": 10, "tasktype": 2, "seat": 4, "taskicon": "ico"})");
  EXPECT_EQ(task->tasktype, 2);
  EXPECT_EQ(task->taskicon, "ico");
  // The list in eventtype is kept as raw text, "11;x", and not split while reading.
  auto quest =
      readRow<DailyQuestPrototype>(R"({"iD": 5, "eventtype": "11;x", "maxdone": 3, "scone": 10, "reward": 2})");
  EXPECT_EQ(quest->eventtype, "11;x");
  EXPECT_EQ(quest->scone, 10);
  // The id comes from prize_id here, and the absent description becomes an empty text without
  // costing the row.
  auto prize = readRow<FacebookParamsPrototype>(R"({"prize_id": 2, "item_id": 100001, "need": 5, "name": "Five"})");
  EXPECT_EQ(prize->getId(), 2);
  EXPECT_EQ(prize->need, 5);
  EXPECT_EQ(prize->description, "");
  auto roller = readRow<LuckyRollerPrototype>(R"({"iD": 6, "itemid": 999998, "itemnum": 20})");
  EXPECT_EQ(roller->itemnum, 20);
  // This type's id is its pveid; there is no iD member.
  auto challenge =
      readRow<ChallengePrototype>(R"({"pveid": 100003, "gold": 10, "exp": 5, "energy": 2, "dailyfinish": 3})");
  EXPECT_EQ(challenge->getId(), 100003);
  EXPECT_EQ(challenge->dailyfinish, 3);
  auto tower = readRow<GAFormationPrototype>(R"({"iD": 2, "formation": 3, "cardnum": 4, "team": 1})");
  EXPECT_EQ(tower->cardnum, 4);
  auto buff = readRow<BuffPrototype>(R"({"iD": 9, "buffeffect": "Buff_Fire"})");
  EXPECT_EQ(buff->buffeffect, "Buff_Fire");
  auto site = readRow<HeroAuxiliaryFormationPrototype>(R"({"iD": 21, "openlv": 30, "par": 0.05, "property": "at_HP"})");
  EXPECT_EQ(site->openlv, 30);
  EXPECT_DOUBLE_EQ(site->par, 0.05);
  EXPECT_EQ(site->property, "at_HP");
  auto line = readRow<DialogPrototype>(
      R"({"iD": 1, "iconRight": 1, "nextID": 2, "npcType": 3, "npcIcon": "i", "npcName": "n", "text": "Hello"})");
  EXPECT_EQ(line->nextID, 2);
  EXPECT_EQ(line->text, "Hello");
}
