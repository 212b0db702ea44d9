/*
 * Stores image bytes through the table class in a real SQLite file and checks that bytes, length
 * and format come back. The fixture opens the database before it creates the table, and the tests
 * free the buffers that get hands them.
 */
#include "data/KVImageTable.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/Sqlite.h"
#include "tests/support/TempDirs.h"

namespace {

struct KVImageTableTest : ::testing::Test {
  // Members are built top down and destroyed in reverse, so the folder outlives the database, and
  // the database outlives the table that points to it.
  testing_support::TempWritableDir dir;
  Sqlite db{"img.db", false};
  KVImageTable table{&db};
  void SetUp() override {
    ASSERT_TRUE(db.open());
    table.init();
  }
};

}  // namespace

TEST_F(KVImageTableTest, StoredBytesComeBackWithTheirFormat) {
  // The zero byte in the middle would cut a C string off after 8 bytes; sizeof counts all 14, the
  // closing zero included.
  const char bytes[] = "\x89PNG\r\n\x1a\n\0tail";
  table.set("127.0.0.1:80/img/a.png", bytes, sizeof bytes, 1);
  int length = 0, format = -1;
  unsigned char* back = table.get("127.0.0.1:80/img/a.png", length, format);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(length, static_cast<int>(sizeof bytes));
  EXPECT_EQ(format, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), length), std::string(bytes, sizeof bytes));
  std::free(back);

  table.set("127.0.0.1:80/img/a.png", "JPEG", 4, 0);
  back = table.get("127.0.0.1:80/img/a.png", length, format);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(format, 0);
  EXPECT_EQ(length, 4);
  std::free(back);
}

TEST_F(KVImageTableTest, EmptyBlobOrMissingRowReadsNull) {
  table.set("empty", "", 0, 1);
  // Starting at 7 shows that a null result for an empty blob still writes length 0.
  int length = 7, format = 0;
  EXPECT_EQ(table.get("empty", length, format), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(table.get("missing", length, format), nullptr);
  table.set("gone", "x", 1, 1);
  table.remove("gone");
  EXPECT_EQ(table.get("gone", length, format), nullptr);
}

TEST_F(KVImageTableTest, DropRemovesTheTableAndInitBringsItBack) {
  table.set("u", "x", 1, 1);
  table.drop();
  int length = 0, format = 0;
  EXPECT_EQ(table.get("u", length, format), nullptr);
  table.init();
  table.set("u", "y", 1, 2);
  unsigned char* back = table.get("u", length, format);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(format, 2);
  std::free(back);
}
