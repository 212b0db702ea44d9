/*
 * Exercises a text store keyed by area and key on SQLite, with integer access and paged reads over
 * the same rows. All tests but the last use a fixture that sets a manual clock, opens the database
 * and creates the table, in that order. Some also query kvs directly, to see row counts and dates
 * that the getters do not show.
 */
#include "data/KVTable.h"

#include <gtest/gtest.h>

#include "data/Sqlite.h"
#include "data/SqliteStatement.h"
#include "engine/base/Clock.h"
#include "tests/support/TempDirs.h"

namespace {

// A fresh "kvs" in its own file under a temporary writable folder, on the manual clock.
struct KVTableTest : ::testing::Test {
  testing_support::TempWritableDir dir;
  Sqlite db{"kv.db", false};
  KVTable table{&db};
  void SetUp() override {
    engine::Clock::useManual(1767225600000LL);
    ASSERT_TRUE(db.open());
    table.init();
  }
  // Gives -1 when the count query yields no row, so a failed query cannot pass for an empty table.
  int rowCount() {
    SqliteStatement s(db.handle(), "select count(*) from kvs");
    return s.step() ? s.columnInt(0) : -1;
  }
};

}  // namespace

TEST_F(KVTableTest, AbsentKeyReadsEmptyAndZero) {
  EXPECT_EQ(table.get("player", "nothing"), "");
  EXPECT_EQ(table.getInt("player", "nothing"), 0);
  EXPECT_EQ(table.getLong("player", "nothing"), 0);
}

TEST_F(KVTableTest, SetTwiceKeepsOneRowWithTheSecondValueAndTime) {
  table.set("player", "k", "first");
  engine::Clock::advance(5000);
  table.set("player", "k", "second");
  EXPECT_EQ(rowCount(), 1);
  EXPECT_EQ(table.get("player", "k"), "second");
  SqliteStatement s(db.handle(), "select mdate from kvs where area = 'player' and key = 'k'");
  ASSERT_TRUE(s.step());
  // The start time 1767225600000 plus the advance of 5000 ms: the second write renewed the row's
  // date as well as its value.
  EXPECT_EQ(std::stoll(s.columnText(0)), 1767225605000LL);
}

TEST_F(KVTableTest, PagedReadsGoNewestFirstAndAppend) {
  // The explicit times 1000 to 1024 set the order, because the manual clock stands still during
  // this loop.
  for (int i = 0; i < 25; ++i) table.set("chat", "m" + std::to_string(i), "v" + std::to_string(i), 1000 + i);
  std::vector<std::string> out{"kept"};
  table.gets("chat", 0, 20, out);
  // gets appends: the one entry already there plus a page of 20 makes 21, running from v24 down to
  // v5.
  ASSERT_EQ(out.size(), 21u);
  EXPECT_EQ(out[0], "kept");
  EXPECT_EQ(out[1], "v24");
  EXPECT_EQ(out[20], "v5");
  std::vector<std::string> rest;
  // Skipping the 20 newest of 25 rows leaves five, so a last page may be shorter than asked for.
  table.gets("chat", 20, 20, rest);
  EXPECT_EQ(rest, (std::vector<std::string>{"v4", "v3", "v2", "v1", "v0"}));
}

TEST_F(KVTableTest, CleanRemovesOneAreaOnly) {
  table.set("a", "1", "x");
  table.set("a", "2", "y");
  table.set("b", "1", "z");
  table.clean("a");
  EXPECT_EQ(table.get("a", "1"), "");
  EXPECT_EQ(table.get("a", "2"), "");
  EXPECT_EQ(table.get("b", "1"), "z");
  table.remove("b", "1");
  EXPECT_EQ(rowCount(), 0);
}

TEST_F(KVTableTest, IntegersAreStoredAsDataObjectsAndBadTextReadsZero) {
  table.setInt("p", "i", 5);
  EXPECT_EQ(table.get("p", "i"), "{\"data\":5}\n");
  EXPECT_EQ(table.getInt("p", "i"), 5);
  table.setLong("p", "l", 100200300400LL);
  EXPECT_EQ(table.getLong("p", "l"), 100200300400LL);
  // Nesting 5000 deep is past what the JSON reader accepts, and the getters must turn that failure
  // into 0 as well.
  const std::string nestedPastTheReaderLimit = "{\"data\":" + std::string(5000, '[');
  const std::string bad[] = {"not json",        "[5]", "{\"data\":\"5\"}", "{\"other\":5}", "{\"data\":1e30}",
                             "", nestedPastTheReaderLimit};
  for (const std::string& text : bad) {
    table.set("p", "bad", text);
    EXPECT_EQ(table.getInt("p", "bad"), 0) << text.substr(0, 20);
    EXPECT_EQ(table.getLong("p", "bad"), 0) << text.substr(0, 20);
  }
  table.set("p", "big", "{\"data\":100200300400}");
  // The number is valid but too large for a 32-bit int, so getInt gives 0 and not a truncated
  // value.
  EXPECT_EQ(table.getInt("p", "big"), 0);
}

TEST_F(KVTableTest, QuotesAndSqlInValuesAreStoredVerbatim) {
  // Pasted into a statement, this quote would end the literal and let the drop run; the row count
  // of 1 shows that the table survived.
  const std::string nasty = "x'); drop table kvs; --";
  table.set(nasty, nasty, nasty);
  EXPECT_EQ(table.get(nasty, nasty), nasty);
  EXPECT_EQ(rowCount(), 1);
}

TEST(KVTable, ClosedDatabaseReadsEmptyAndWritesNothing) {
  testing_support::TempWritableDir dir;
  Sqlite db("never.db", false);  // not opened
  KVTable table(&db);
  table.init();
  table.set("a", "k", "v");
  EXPECT_EQ(table.get("a", "k"), "");
  EXPECT_EQ(table.getInt("a", "k"), 0);
  std::vector<std::string> out;
  table.gets("a", 0, 10, out);
  EXPECT_TRUE(out.empty());
}
