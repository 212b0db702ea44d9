/*
 * Exercises the thin database wrapper on real files in a temporary writable folder. The tests
 * follow a connection from open through exec to close or destroy, and check the result codes on
 * the failing paths too. The clock test needs no file.
 */
#include "data/Sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/SqliteStatement.h"
#include "engine/base/Clock.h"
#include "tests/support/TempDirs.h"

namespace fs = std::filesystem;

TEST(Sqlite, OpensItsFileInTheWritableFolder) {
  testing_support::TempWritableDir dir;
  Sqlite db("a.db", true);
  EXPECT_EQ(db.flags(), 65542);
  EXPECT_EQ(Sqlite("b.db", false).flags(), 32774);
  ASSERT_TRUE(db.open());
  EXPECT_TRUE(fs::exists(dir.path() + "a.db"));
  EXPECT_EQ(db.close(), SQLITE_OK);
  EXPECT_EQ(db.close(), 0);
}

TEST(Sqlite, WithoutANameOrAWritableFileItDoesNotOpen) {
  testing_support::TempWritableDir dir;
  EXPECT_FALSE(Sqlite(nullptr, true).open());
  EXPECT_FALSE(Sqlite("", true).open());
  // SQLite creates a missing file but not a missing folder, so this open fails.
  EXPECT_FALSE(Sqlite("missing/x.db", true).open());
}

TEST(Sqlite, ExecRunsEveryStatementAndStopsAtTheFirstFailure) {
  testing_support::TempWritableDir dir;
  Sqlite db("e.db", false);
  ASSERT_TRUE(db.open());
  // The blanks after the last semicolon hold no statement and must not count as an error.
  EXPECT_EQ(db.exec("create table t (v int); insert into t values (1); insert into t values (2);  "), SQLITE_OK);
  // The unknown table stops the run after 3 is inserted and before 4, and the earlier insert is
  // not rolled back, so the rows are 1, 2 and 3.
  EXPECT_EQ(db.exec("insert into t values (3); insert into nowhere values (1); insert into t values (4);"),
            SQLITE_ERROR);
  SqliteStatement s(db.handle(), "select count(*) from t");
  ASSERT_TRUE(s.step());
  EXPECT_EQ(s.columnInt(0), 3);
  EXPECT_EQ(Sqlite("closed.db", false).exec("select 1"), SQLITE_MISUSE);
}

TEST(Sqlite, DestroyClosesAndDeletesTheFile) {
  testing_support::TempWritableDir dir;
  Sqlite db("d.db", false);
  ASSERT_TRUE(db.open());
  db.destroy();
  EXPECT_EQ(db.handle(), nullptr);
  EXPECT_FALSE(fs::exists(dir.path() + "d.db"));
}

TEST(Sqlite, SystemTimeIsTheEngineWallClock) {
  engine::Clock::useManual(1767225600123LL);
  EXPECT_EQ(Sqlite::getSystemMilTime(), 1767225600123LL);
}
