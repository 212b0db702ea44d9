#include <gtest/gtest.h>

#include <string>

#include "data/KVTable.h"
#include "data/SqliteEntity.h"
#include "data/SqliteStatement.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDirs.h"

using testing_support::killWhileWorking;
using testing_support::ReportStep;

namespace {

std::string valueOf(long step) { return std::string(300, static_cast<char>('a' + step % 26)) + std::to_string(step); }

}  // namespace

// The game's database killed in the middle of its writes: it opens, passes its integrity check and holds every
// value written before the kill.
TEST(StoreCrash, KilledWhileWritingTheLocalDatabaseKeepsEveryCommittedValue) {
  testing_support::TempWritableDir dir;
  const long last = killWhileWorking(
      [](const ReportStep& report) {
        KVTable* table = SqliteEntity::table();
        for (long step = 0; step < 1000000; ++step) {
          table->set("player", "k" + std::to_string(step), valueOf(step));
          table->setLong("player", "last", step);
          report(step);
        }
      },
      200);
  ASSERT_GE(last, 199);

  KVTable* table = SqliteEntity::table();
  SqliteStatement check(SqliteEntity::share()->handle(), "pragma integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.columnText(0), "ok");
  const long stored = table->getLong("player", "last");
  EXPECT_GE(stored, last);
  for (long step = 0; step <= stored; ++step) {
    ASSERT_EQ(table->get("player", "k" + std::to_string(step)), valueOf(step)) << "step " << step;
  }
}
