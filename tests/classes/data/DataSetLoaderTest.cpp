/*
 * Runs the real table loader over a staged copy of the data set and checks what it leaves in the
 * shared tables. SetUp stages the files, points the file search at them and steps frames until the
 * finish callback fires. Each test first asserts that this happened, since the tables mean nothing
 * before it.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/L10NPrototype.h"
#include "data/PrototypeLoader.h"
#include "data/Singleton.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Files.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"

using namespace data_testing;

namespace {

// The set staged in a writable folder as the package download and the zone synchronisation leave it,
// then loaded by the table loader for zone 1.
class DataSetLoader : public testing::Test {
 protected:
  void SetUp() override {
    // The order matters: files and search path must be in place, and the zone and both callbacks
    // set, before loadAll starts. The load finishes while frames are stepped, so the wait ends on
    // the callback's counter.
    stageDataSet(dir.path());
    engine::Files::shared().setSearchPaths({dir.path()});
    PrototypeLoader& loader = *PrototypeLoader::shared();
    loader.setZoneID(kDataSetZone);
    loader.setProgressDelegate([this](int percent) { last = percent; });
    loader.setLoadFinishedDelegate([this] { ++finished; });
    loader.clear();
    loader.loadAll();
    loaded = frames.stepUntilReal([this] { return finished > 0; });
  }

  testing_support::LogCapture log;
  testing_support::FrameStepper frames;
  testing_support::TempWritableDir dir;
  // The latest percentage reported; a complete load has to end on 100.
  int last = 0;
  int finished = 0;
  bool loaded = false;
};

}  // namespace

TEST_F(DataSetLoader, LoadsEveryFileWithoutALogLineAndKeepsEveryRow) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(last, 100);
  EXPECT_TRUE(PrototypeLoader::shared()->hasLoaded());
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 0) << log.dump();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "game"), 0) << log.dump();
  std::map<std::string, std::size_t> byLoader;
  // All sizes are read before the first load() call below, so they are what the loader left and
  // not what load() stores.
  for (const DataSetTable& table : dataSetTables()) byLoader[table.file] = table.size();
  for (const DataSetTable& table : dataSetTables()) {
    EXPECT_EQ(byLoader[table.file], table.load().elements) << table.file;
  }
}

TEST_F(DataSetLoader, FillsTheTextsAndTheWorldParametersWithTheirWindows) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(localizedString("error54"), "Loading");
  const WorldParPrototype& world = WorldParPrototype::shared();
  EXPECT_EQ(world.maxEnergy, 100);
  EXPECT_FLOAT_EQ(world.itemsale, 0.5f);
  EXPECT_EQ(world.energyOpenTime1, DateTime(1, 1, 1999, 12, 0, 0));
  EXPECT_EQ(world.energyCloseTime3, DateTime(1, 1, 1999, 23, 59, 59));
  EXPECT_EQ(world.energyRegen2, 30);
  // Activity 101 gives the consumption refund its two windows.
  EXPECT_EQ(world.refundRechargeBegin, DateTime(1, 1, 2024, 0, 0, 0));
  // DateTime takes day, month, year and then the time, so this is the last second of 31 January
  // 2030.
  EXPECT_EQ(world.refundReturnEnd, DateTime(31, 1, 2030, 23, 59, 59));
}

TEST_F(DataSetLoader, LinksEveryCombineToItsMaterialsAndTarget) {
  ASSERT_TRUE(loaded);
  for (const auto& [id, combine] : TableOf<EquipCombinePrototype>::getDBTableInstance()) {
    const EquipPrototype* target = TableOf<EquipPrototype>::get(combine.target);
    ASSERT_NE(target, nullptr) << id;
    // The link is checked from both ends: the target lists its materials, and each material names
    // the target.
    EXPECT_EQ(target->combineMaterials, combine.needEquip) << "combine " << id;
    for (int material : combine.needEquip) {
      EXPECT_EQ(TableOf<EquipPrototype>::get(material)->combineTargets.count(combine.target), 1u) << id;
    }
  }
}
