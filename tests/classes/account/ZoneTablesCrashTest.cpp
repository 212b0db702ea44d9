/*
 * Checks that zone tables and their stored versions still agree after the process writing them is
 * killed. The worker given to killWhileWorking rewrites the five tables round after round and
 * reports each finished round; the test then reloads the settings and compares each table with a
 * fresh tableOf for the version found in its first row.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <filesystem>
#include <string>

#include "account/ZoneDataSync.h"
#include "base/JsonFiles.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDirs.h"

using testing_support::killWhileWorking;
using testing_support::ReportStep;

namespace {

const char* const kCharts[] = {"r_mall", "r_bossbase", "r_bosswar", "r_activity", "r_worldpar"};

// Rows depend only on their index and the version, so a whole file can be rebuilt from one number
// and compared. Version 27 fills text with 'b', as 27 % 26 is 1.
Json::Value tableOf(long version) {
  Json::Value rows(Json::arrayValue);
  for (int i = 0; i < 200; ++i) {
    Json::Value row;
    row["iD"] = i;
    row["version"] = static_cast<Json::Int64>(version);
    row["text"] = std::string(100, static_cast<char>('a' + version % 26));
    rows.append(row);
  }
  return rows;
}

engine::Retained<ZoneDataSync> zoneOne() {
  engine::Retained<ZoneDataSync> sync(new ZoneDataSync(nullptr));
  // Retained holds its own reference, so the one that came with new is given up here.
  sync->release();
  sync->setZoneId(1);
  return sync;
}

}  // namespace

// The zone's tables killed in the middle of a round, as the road stores them (file first, then its version):
// every table is a whole file, never older than the version stored for it; the next run clears what the
// killed one left half-written.
TEST(ZoneTablesCrash, KilledWhileStoringTablesLeavesWholeFilesNoOlderThanTheirVersions) {
  testing_support::TempWritableDir dir;
  const long last = killWhileWorking(
      [](const ReportStep& report) {
        auto sync = zoneOne();
        engine::Settings& settings = engine::Settings::shared();
        for (long step = 0; step < 1000000; ++step) {
          for (const char* chart : kCharts) {
            if (!saveJsonFile(sync->tablePath(chart), tableOf(step))) return;
            settings.setString(sync->versionKey(chart), std::to_string(step));
            if (!settings.flush()) return;
          }
          report(step);
        }
      },
      20);
  // Steps count from 0, so twenty finished rounds end with step 19.
  ASSERT_GE(last, 19);

  auto sync = zoneOne();
  engine::Settings::shared().reloadFromDisk();
  for (const char* chart : kCharts) {
    SCOPED_TRACE(chart);
    Json::Value table;
    ASSERT_TRUE(loadJsonFile(sync->tablePath(chart), table));
    ASSERT_TRUE(table.isArray() && table[0]["version"].isInt64());
    const long version = static_cast<long>(table[0]["version"].asInt64());
    EXPECT_EQ(table, tableOf(version));
    const long stored = std::stol(engine::Settings::shared().getString(sync->versionKey(chart), "-1"));
    EXPECT_GE(stored, last);
    // A kill between the two writes leaves the file one step ahead, for example table 20 with
    // stored version 19, but not the other way round.
    EXPECT_GE(version, stored);
  }

  // One more save from this process has to be enough to clear the leftover temporary files.
  ASSERT_TRUE(saveJsonFile(sync->tablePath(kCharts[0]), tableOf(0)));
  for (const auto& e : std::filesystem::directory_iterator(engine::Files::shared().writablePath())) {
    EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
  }
}
