/*
 * Checks that the shared local database is created in the writable folder on first use and that an
 * older file gains its missing indexes. Each test makes its TempWritableDir before it touches
 * SqliteEntity, because the first access decides where the file goes. Indexes are looked up in
 * SQLite's own schema table.
 */
#include "data/SqliteEntity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/SqliteStatement.h"
#include "tests/support/TempDirs.h"

namespace {

bool hasIndex(sqlite3* db, const std::string& name) {
  SqliteStatement s(db, "select 1 from sqlite_master where type = 'index' and name = ?");
  s.bind(1, name);
  return s.step();
}

}  // namespace

TEST(SqliteEntity, FirstUseOpensQuenrillWithBothTablesAndTheIndexes) {
  testing_support::TempWritableDir dir;
  SqliteEntity::table()->set("player", "k", "v");
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "quenrill.db"));
  EXPECT_EQ(SqliteEntity::table()->get("player", "k"), "v");
  SqliteEntity::imageTable()->set("h/a.png", "x", 1, 1);
  sqlite3* db = SqliteEntity::share()->handle();
  EXPECT_TRUE(hasIndex(db, "kvsIndex"));
  EXPECT_TRUE(hasIndex(db, "kvsArea"));
}

TEST(SqliteEntity, PlayerAreaStartsAsPlayerAndKeepsLargeIdsWhole) {
  testing_support::TempWritableDir dir;
  EXPECT_EQ(SqliteEntity::playerArea(), "player");
  // The id is above the 32-bit limit of 2147483647, so any narrowing on its way into the text
  // would show.
  SqliteEntity::setPlayerArea(3, 100200300400LL);
  EXPECT_EQ(SqliteEntity::playerArea(), "player-3-100200300400");
}

TEST(SqliteEntity, AnExistingFileWithoutTheIndexesGetsThem) {
  testing_support::TempWritableDir dir;
  {
    Sqlite old("quenrill.db", false);
    ASSERT_TRUE(old.open());
    // The primary key brings an automatic index, but SQLite names that one itself, so it cannot
    // satisfy the hasIndex checks below.
    ASSERT_EQ(old.exec("create table kvs (area varchar(128), key varchar(128), mdate date, value text, "
                       "primary key (area, key)); insert into kvs values ('player', 'k', 1, 'old');"),
              SQLITE_OK);
  }
  EXPECT_EQ(SqliteEntity::table()->get("player", "k"), "old");
  EXPECT_TRUE(hasIndex(SqliteEntity::share()->handle(), "kvsIndex"));
  EXPECT_TRUE(hasIndex(SqliteEntity::share()->handle(), "kvsArea"));
}
