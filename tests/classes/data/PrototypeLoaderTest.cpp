/*
 * Runs the whole table load on copied files and checks progress, results and the handling of bad
 * files. loadAll reads the world parameters at once and the rest while frames are stepped;
 * progress is reported along the way, and after the fortieth report the finished callback runs.
 * The loader and its tables are shared between tests. Several tests load once, change a file and
 * load again, to tell kept rows from replaced ones.
 */
#include "data/PrototypeLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Files.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"

using testing_support::FrameStepper;
using testing_support::LogCapture;
using testing_support::TempWritableDir;

namespace {

// The tables are reached through static calls, one table per row type, so these helpers need no
// instance.
template <class Row>
bool tableHas(int id) {
  return DBTableBase<Row, int>::has(id);
}

template <class Row>
std::size_t tableSize() {
  return DBTableBase<Row, int>::size();
}

// Copies the keys in table order, which lets a test compare them with a plain vector.
template <class Row>
std::vector<int> fileOrder() {
  const auto& keys = DBTableBase<Row, int>::getKeyList();
  return {keys.begin(), keys.end()};
}

// The loader's table set copied into a fresh writable folder (zone 7), which is also the search path.
class PrototypeLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests overwrite and delete these files, so they work on copies and leave the fixtures as
    // they are.
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::fixturePath("classes/data/loader"))) {
      std::filesystem::copy_file(entry.path(), dir.path() + entry.path().filename().string());
    }
    // With this folder as the only search path, a file that a test removes is really missing and
    // cannot be found elsewhere.
    engine::Files::shared().setSearchPaths({dir.path()});
    // The zone number is part of some file names: 7 selects r_mall_7.json, 8 selects
    // r_mall_8.json.
    loader().setZoneID(7);
    // The callback does more than watch: without one the loader counts nothing and never finishes.
    loader().setProgressDelegate([this](int percent) {
      percents.push_back(percent);
      loadingAtReport.push_back(loader().isLoading());
    });
    loader().setLoadFinishedDelegate([this] {
      ++finished;
      // The number of reports so far shows whether the finish came after the last of them.
      percentsAtFinish = percents.size();
    });
  }

  static PrototypeLoader& loader() { return *PrototypeLoader::shared(); }

  // The temporary stream closes at the end of the statement, so the text is written out before the
  // next load starts. An existing file is replaced.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir.path() + name) << text; }
  void remove(const std::string& name) { std::filesystem::remove(dir.path() + name); }

  // One whole load from a cleared loader; true when it finished.
  bool loadAllAndWait() {
    // loadingAtReport is not cleared here, so its indexes match the reports of a load only for the
    // first load in a test.
    percents.clear();
    finished = 0;
    loader().clear();
    loader().loadAll();
    // Most of the load happens while frames are stepped; false means the finished callback had not
    // come when stepping gave up.
    return frames.stepUntilReal([this] { return finished > 0; });
  }

  FrameStepper frames;
  TempWritableDir dir;
  std::vector<int> percents;
  std::vector<bool> loadingAtReport;
  int finished = 0;
  std::size_t percentsAtFinish = 0;
};

}  // namespace

TEST_F(PrototypeLoaderTest, FullLoadReportsEveryPercentInOrderWithTheWorldParametersFirst) {
  loader().loadAll();
  // No frame has been stepped yet, so this one report came from inside loadAll.
  EXPECT_EQ(percents, std::vector<int>{2});
  ASSERT_TRUE(frames.stepUntilReal([this] { return finished > 0; }));
  // Report n of 40 is n * 100 / 40 in whole numbers: the first gives 2, the third 7, the
  // thirty-ninth 97 and the last 100.
  const std::vector<int> expected = {2,  5,  7,  10, 12, 15, 17, 20, 22, 25, 27, 30, 32, 35, 37, 40, 42, 45, 47, 50,
                                     52, 55, 57, 60, 62, 65, 67, 70, 72, 75, 77, 80, 82, 85, 87, 90, 92, 95, 97, 100};
  EXPECT_EQ(percents, expected);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(percentsAtFinish, 40u);
  // Further frames would bring out a second finish if one were still queued.
  frames.stepFrames(5);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(loader().hasLoaded());
}

TEST_F(PrototypeLoaderTest, LoadingIsSetWhenLoadAllReturnsAndClearedByTheFortiethReport) {
  loader().clear();
  EXPECT_FALSE(loader().isLoading());
  loader().loadAll();
  ASSERT_EQ(loadingAtReport.size(), 1u);
  EXPECT_FALSE(loadingAtReport[0]);  // the synchronous world parameters report before loadAll returns
  EXPECT_TRUE(loader().isLoading());
  ASSERT_TRUE(frames.stepUntilReal([this] { return finished > 0; }));
  // Index 38 is report 39, at 97 percent: the flag is still set with one report to go.
  EXPECT_TRUE(loadingAtReport[38]);
  EXPECT_FALSE(loader().isLoading());
}

TEST_F(PrototypeLoaderTest, EveryFileFillsItsTable) {
  ASSERT_TRUE(loadAllAndWait());
  // Each check looks for a row or value that the fixture file named beside it supplies. The
  // functions run only in the loop at the end, after the load.
  const std::pair<const char*, std::function<bool()>> checks[] = {
      {"localization.json", [] { return Singleton<L10NPrototype>::getSingleton()->hasString("loaded"); }},
      {"item.json", [] { return tableHas<ItemPrototype>(100001); }},
      {"equip.json", [] { return tableHas<EquipPrototype>(400003); }},
      {"equip_combine.json", [] { return tableHas<EquipCombinePrototype>(2); }},
      {"card.json", [] { return tableHas<HeroPrototype>(500111); }},
      {"pve.json",
       [] {
         // 101 before 100 is the order of the file; sorting by id would turn it round.
         return fileOrder<MapPrototype>() == std::vector<int>{101, 100};
       }},
      {"pveall.json",
       [] {
         return fileOrder<PveAllPrototype>() == std::vector<int>{100002, 100001};
       }},
      {"formation.json", [] { return tableHas<FormationPrototype>(1); }},
      {"npc.json", [] { return tableHas<NpcPrototype>(600001); }},
      {"dialog.json", [] { return tableHas<DialogPrototype>(1); }},
      {"formula.json", [] { return tableHas<PiecePrototype>(300001); }},
      {"formula_combine.json", [] { return tableHas<FormulaCombinePrototype>(200001); }},
      {"r_worldpar_7.json", [] { return WorldParPrototype::shared().maxcdr == 40; }},
      {"card_exp.json", [] { return tableHas<HeroExpPrototype>(1); }},
      {"card_evo.json", [] { return tableHas<HeroEvoPrototype>(500111); }},
      {"skin.json", [] { return tableHas<HeroSkinPrototype>(800101); }},
      {"skill.json", [] { return tableHas<SkillPrototype>(1001); }},
      {"recharge.json", [] { return tableHas<PayPrototype>(1); }},
      {"r_mall_7.json", [] { return tableHas<StorePrototype>(1001); }},
      {"viprole.json", [] { return tableHas<VipPrototype>(0); }},
      {"role_exp.json", [] { return tableHas<RoleExpPrototype>(1); }},
      {"buff.json", [] { return tableHas<BuffPrototype>(1); }},
      {"task.json", [] { return tableHas<DailyQuestPrototype>(1); }},
      {"task_reward.json", [] { return tableHas<DailyQuestRewardPrototype>(1); }},
      {"challenge.json", [] { return tableHas<ChallengePrototype>(100091); }},
      {"vipTask.json", [] { return tableHas<VipTaskPrototype>(1); }},
      {"equipunactive.json", [] { return tableHas<EquipPassivePrototype>(1); }},
      {"landingaddup.json", [] { return ContinueRewardPrototype::getMaxRewardDay() == 2; }},
      {"starreward.json", [] { return tableHas<StarRewardPrototype>(1); }},
      {"r_bossbase_7.json", [] { return tableHas<BossBasePrototype>(1); }},
      {"r_bosswar_7.json", [] { return tableHas<BossWarPrototype>(1); }},
      {"r_activity_7.json", [] { return tableHas<ActivityPrototype>(101); }},
      {"equiplvup.json", [] { return tableHas<EquipLvUpPrototype>(1); }},
      {"handbook.json", [] { return tableHas<CardCategoryPrototype>(5001); }},
      {"equipbook.json", [] { return tableHas<EquipBookPrototype>(400001); }},
      {"fb_prize.json", [] { return tableHas<FacebookParamsPrototype>(1); }},
      {"fate.json", [] { return tableHas<FateSystemPrototype>(500111); }},
      {"assist.json", [] { return tableHas<HeroAuxiliaryFormationPrototype>(21); }},
      {"towerformation.json", [] { return tableHas<GAFormationPrototype>(1); }},
      {"servergacha.json", [] { return tableHas<LuckyRollerPrototype>(1); }},
  };
  for (const auto& [file, check] : checks) EXPECT_TRUE(check()) << file;
}

TEST_F(PrototypeLoaderTest, StartUpLocalisationLoadIsNotCounted) {
  // With no progress callback set, the end of the localisation load leaves the count alone.
  loader().setProgressDelegate(nullptr);
  loader().clear();
  loader().loadLocalization();
  ASSERT_TRUE(frames.stepUntilReal([] { return Singleton<L10NPrototype>::getSingleton()->hasString("loaded"); }));
  EXPECT_FALSE(loader().hasLoaded());
  loader().setProgressDelegate([this](int percent) { percents.push_back(percent); });
  // Called by hand to stand for one finished file. The report of 2 is the first of 40; a counted
  // localisation load would have made it 5.
  loader()._onFinishLoad();
  EXPECT_EQ(percents, std::vector<int>{2});  // the count was still 0
}

TEST_F(PrototypeLoaderTest, WithoutAProgressCallbackNothingIsCountedAndTheLoadNeverEnds) {
  loader().setProgressDelegate(nullptr);
  loader().clear();
  loader().loadAll();
  frames.stepUntilReal([] { return tableHas<LuckyRollerPrototype>(1); });
  frames.stepFrames(3);
  EXPECT_EQ(finished, 0);
  // Files are read, but the count that triggers the finish does not move, so the flag stays set.
  // Code that waits for the finished callback must therefore set a progress callback too.
  EXPECT_TRUE(loader().isLoading());
  EXPECT_FALSE(loader().hasLoaded());
}

TEST_F(PrototypeLoaderTest, PerZoneFilesAreNamedByTheZone) {
  ASSERT_TRUE(loadAllAndWait());
  loader().setZoneID(8);  // none of the zone's files exist
  // Missing files must still count towards the finish, or this load would never end.
  ASSERT_TRUE(loadAllAndWait());
  EXPECT_EQ(tableSize<StorePrototype>(), 0u);
  EXPECT_EQ(tableSize<BossBasePrototype>(), 0u);
  EXPECT_EQ(tableSize<BossWarPrototype>(), 0u);
  EXPECT_EQ(tableSize<ActivityPrototype>(), 0u);
  EXPECT_EQ(WorldParPrototype::shared().maxcdr, 40);  // an unreadable world-parameter file keeps the values
  // One text serves all four row types. Id 88 differs from the ids checked for zone 7, so finding
  // it proves that the new files were read.
  for (const char* name : {"r_mall_8.json", "r_bossbase_8.json", "r_bosswar_8.json", "r_activity_8.json"}) {
    write(name,
          "[{\"iD\": 88, \"begintime\": \"\", \"endtime\": \"\", \"begindate\": \"\", \"dungeonname\": \"\","
          " \"dungeondescription\": \"\", \"dungeonRes\": \"\", \"dungeonIcon\": \"\", \"battlescene\": \"\"}]");
  }
  write("r_worldpar_8.json", "{\"maxcdr\": 8}");
  ASSERT_TRUE(loadAllAndWait());
  EXPECT_TRUE(tableHas<StorePrototype>(88));
  EXPECT_TRUE(tableHas<BossBasePrototype>(88));
  EXPECT_TRUE(tableHas<BossWarPrototype>(88));
  EXPECT_TRUE(tableHas<ActivityPrototype>(88));
  EXPECT_EQ(WorldParPrototype::shared().maxcdr, 8);
}

TEST_F(PrototypeLoaderTest, MissingOrBrokenFilesCountAndOnlyTheLastSevenKeepTheirRows) {
  // The tables must hold rows first, or a kept table and an emptied one could not be told apart.
  ASSERT_TRUE(loadAllAndWait());
  remove("handbook.json");
  remove("item.json");
  // Cut off in the middle of a row, so the parse fails; this table is one of the seven that then
  // keep their rows.
  write("fate.json", "[{\"iD\": 1,");
  write("equipbook.json", "{\"not\": \"a list\"}");
  // The first row is complete, yet the break after it discards the whole text, id 2 included.
  write("r_bossbase_7.json", "[{\"iD\": 2, \"begintime\": \"\", \"endtime\": \"\", \"begindate\": \"\"}, {");
  write("skill.json", "not json");
  ASSERT_TRUE(loadAllAndWait());
  EXPECT_EQ(percents.back(), 100);
  // handbook.json is gone and fate.json is broken, but the rows of the first load remain.
  // skill.json is just as unreadable, yet its table ends up empty, because it is not among the
  // seven.
  EXPECT_TRUE(tableHas<CardCategoryPrototype>(5001));
  EXPECT_TRUE(tableHas<FateSystemPrototype>(500111));
  EXPECT_EQ(tableSize<EquipBookPrototype>(), 0u);  // a root of another kind empties it
  EXPECT_EQ(tableSize<ItemPrototype>(), 0u);
  EXPECT_EQ(tableSize<SkillPrototype>(), 0u);
  EXPECT_EQ(tableSize<BossBasePrototype>(), 0u);  // a text broken off gives no rows
}

TEST_F(PrototypeLoaderTest, CombineRowsLinkTheirEquipmentOnceAndReloadingDoesNotRepeatThem) {
  // The second pass shows that a reload builds the links afresh; appending to the old ones would
  // give the blade eight materials in place of four.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(loadAllAndWait());
    const EquipPrototype* sword = DBTableBase<EquipPrototype, int>::findByID(400001);
    const EquipPrototype* stick = DBTableBase<EquipPrototype, int>::findByID(400002);
    const EquipPrototype* blade = DBTableBase<EquipPrototype, int>::findByID(400003);
    ASSERT_TRUE(sword && stick && blade);
    // The blade lists the sword twice among its materials, but the sword's set of targets holds
    // 400003 only once.
    EXPECT_EQ(sword->combineTargets, (std::set<int>{400003, 400099}));
    EXPECT_EQ(stick->combineTargets, std::set<int>{400003});
    EXPECT_EQ(blade->combineMaterials, (std::vector<int>{400002, 400009, 400001, 400001}));
    EXPECT_TRUE(sword->combineMaterials.empty());
  }
}

TEST_F(PrototypeLoaderTest, RoleBaseAndActivity101GiveTheEnergyAndRefundWindows) {
  ASSERT_TRUE(loadAllAndWait());
  const WorldParPrototype& w = WorldParPrototype::shared();
  // DateTime takes day, month, year, so (7, 1, 2026) is 7 January. Times of day are held on the
  // fixed date 1 January 1999, and only their clock part varies.
  const std::pair<const DateTime*, DateTime> windows[] = {
      {&w.energyOpenTime1, DateTime(1, 1, 1999, 12, 0, 0)},    {&w.energyCloseTime1, DateTime(1, 1, 1999, 14, 0, 0)},
      {&w.energyOpenTime2, DateTime(1, 1, 1999, 18, 0, 0)},    {&w.energyCloseTime3, DateTime(1, 1, 1999, 23, 59, 59)},
      {&w.refundRechargeBegin, DateTime(1, 1, 2026, 0, 0, 0)}, {&w.refundRechargeEnd, DateTime(7, 1, 2026, 23, 59, 59)},
      {&w.refundReturnBegin, DateTime(8, 1, 2026, 0, 0, 0)},   {&w.refundReturnEnd, DateTime(10, 1, 2026, 23, 59, 59)},
  };
  for (const auto& [got, want] : windows) EXPECT_EQ(*got, want) << want.GetAsString();
  EXPECT_EQ(w.energyRegen1, 30);
  EXPECT_EQ(w.energyRegen2, 40);
  EXPECT_EQ(w.energyRegen3, 50);
}

TEST_F(PrototypeLoaderTest, TimeTextsThatAreNotTimesOfDayKeepTheirWindowAndAreLogged) {
  ASSERT_TRUE(loadAllAndWait());
  // Each value is pasted in as raw JSON, so the quotes belong to it, and 12 and null stand for
  // members that are no text. The others have an hour past 23, a minute of 60, a minus sign,
  // letters, or the wrong number of parts.
  const char* const badTexts[] = {"\"24:00:00\"", "\"12:00\"",    "\"12:00:00:00\"",
                                  "\"ab:00:00\"", "\"12:60:00\"", "\"-1:00:00\"",
                                  "\"\"",         "12",           "null"};
  for (const char* bad : badTexts) {
    // Made anew for each text, so a warning from an earlier round cannot satisfy the check.
    LogCapture log;
    write("role_base.json", std::string("{\"opentime1\": ") + bad +
                                ", \"closetime1\": \"15:00:00\", \"opentime2\": \"01:02:03\","
                                " \"closetime2\": \"02:00:00\", \"opentime3\": \"3:4:5\", \"closetime3\": \"4:0:0\"}");
    ASSERT_TRUE(loadAllAndWait());
    const WorldParPrototype& w = WorldParPrototype::shared();
    EXPECT_EQ(w.energyOpenTime1, DateTime(1, 1, 1999, 12, 0, 0)) << bad;
    // A window changes as a pair: closetime1 is a good 15:00:00, but the bad opening time keeps
    // the close at 14:00:00 from the first load. The other two windows are still taken from the
    // same file.
    EXPECT_EQ(w.energyCloseTime1, DateTime(1, 1, 1999, 14, 0, 0)) << bad;
    EXPECT_EQ(w.energyOpenTime2, DateTime(1, 1, 1999, 1, 2, 3)) << bad;
    // Single digits are accepted: 3:4:5 reads as 03:04:05.
    EXPECT_EQ(w.energyOpenTime3, DateTime(1, 1, 1999, 3, 4, 5)) << bad;
    EXPECT_TRUE(log.contains(engine::LogLevel::Warn, "data", "opentime1")) << bad;
  }
}

TEST_F(PrototypeLoaderTest, ActivityDatesThatCannotBeReadKeepTheirWindowAndAreLogged) {
  ASSERT_TRUE(loadAllAndWait());
  LogCapture log;
  // Only begintime1 is unreadable, yet endtime1 is dropped with it, so the recharge window stays
  // at 1 to 7 January while the return window moves to March.
  write("r_activity_7.json",
        "[{\"iD\": 101, \"begintime1\": \"soon\", \"endtime1\": \"2026-02-07-23:59:59\","
        " \"begintime2\": \"2026-03-01-00:00:00\", \"endtime2\": \"2026-03-02-00:00:00\"}]");
  ASSERT_TRUE(loadAllAndWait());
  const WorldParPrototype& w = WorldParPrototype::shared();
  EXPECT_EQ(w.refundRechargeBegin, DateTime(1, 1, 2026, 0, 0, 0));
  EXPECT_EQ(w.refundRechargeEnd, DateTime(7, 1, 2026, 23, 59, 59));
  EXPECT_EQ(w.refundReturnBegin, DateTime(1, 3, 2026, 0, 0, 0));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warn, "data", "activityBeginTime"));

  write("r_activity_7.json", "[{\"iD\": 102}]");
  // w refers to the shared object, so the next check sees the state after this load.
  ASSERT_TRUE(loadAllAndWait());
  EXPECT_EQ(w.refundReturnBegin, DateTime(1, 3, 2026, 0, 0, 0));  // no activity 101: nothing changes
}

TEST_F(PrototypeLoaderTest, AfterClearHasLoadedIsFalseWhileTheTablesKeepTheirRows) {
  ASSERT_TRUE(loadAllAndWait());
  EXPECT_TRUE(loader().hasLoaded());
  loader().clear();
  EXPECT_FALSE(loader().hasLoaded());
  EXPECT_FALSE(loader().isLoading());
  // Finding a row therefore does not prove that a load has finished; hasLoaded has to be asked for
  // that.
  EXPECT_TRUE(tableHas<ItemPrototype>(100001));
}

TEST(PrototypeLoaderStrtoi, ReadsTheLeadingDigitsAsAtoiDoes) {
  // "08" gives 8, so a leading zero does not mean octal. "7x" stops at the x, a leading blank is
  // skipped, and a text that is empty or starts with a letter gives 0.
  const std::pair<const char*, int> cases[] = {{"12", 12}, {"08", 8}, {"7x", 7}, {"", 0}, {"x7", 0}, {" 5", 5}};
  for (const auto& [text, value] : cases) EXPECT_EQ(PrototypeLoader::strtoi(text), value) << text;
}
