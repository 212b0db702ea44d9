/*
 * Kills a process while it writes to the local database, then opens the same file and checks what
 * survived. The worker derives each value from its step number and reports the step only after the
 * write has returned. The parent can therefore rebuild the expected bytes from the step alone and
 * demand every reported one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/KVImageTable.h"
#include "data/KVTable.h"
#include "data/SqliteEntity.h"
#include "data/SqliteStatement.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDirs.h"

using testing_support::killWhileWorking;
using testing_support::ReportStep;

namespace {

// Step 27 gives 300 times 'b' followed by "27", so a torn or swapped value differs from the
// expected one.
std::string valueOf(long step) { return std::string(300, static_cast<char>('a' + step % 26)) + std::to_string(step); }

// Step 0 gives 20000 zero bytes followed by "0", so pictures must be compared by length and not as
// C strings.
std::string pictureOf(long step) { return std::string(20000, static_cast<char>(step % 251)) + std::to_string(step); }

// The database opens and passes its integrity check.
void expectIntact() {
  SqliteStatement check(SqliteEntity::share()->handle(), "pragma integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.columnText(0), "ok");
}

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
          // Written after the value of the same step, so a stored "last" of n promises that k0 to
          // kn are there.
          table->setLong("player", "last", step);
          report(step);
        }
      },
      200);
  ASSERT_GE(last, 199);

  expectIntact();
  KVTable* table = SqliteEntity::table();
  const long stored = table->getLong("player", "last");
  // The kill can fall between this counter's write and the report, so the stored step may be ahead
  // of the reported one. The loop below checks up to the stored step for that reason.
  EXPECT_GE(stored, last);
  for (long step = 0; step <= stored; ++step) {
    ASSERT_EQ(table->get("player", "k" + std::to_string(step)), valueOf(step)) << "step " << step;
  }
}

// Pictures stored while the process is killed: every picture stored before the kill is there whole.
TEST(StoreCrash, KilledWhileStoringPicturesKeepsEveryStoredPictureWhole) {
  testing_support::TempWritableDir dir;
  const long last = killWhileWorking(
      [](const ReportStep& report) {
        KVImageTable* images = SqliteEntity::imageTable();
        for (long step = 0; step < 1000000; ++step) {
          const std::string bytes = pictureOf(step);
          images->set("pic/" + std::to_string(step), bytes.data(), static_cast<int>(bytes.size()), 1);
          report(step);
        }
      },
      100);
  ASSERT_GE(last, 99);

  expectIntact();
  for (long step = 0; step <= last; ++step) {
    // The format starts at a value that was never stored, so the 1 checked below must come from
    // get.
    int length = 0, format = -1;
    unsigned char* bytes = SqliteEntity::imageTable()->get("pic/" + std::to_string(step), length, format);
    ASSERT_NE(bytes, nullptr) << "step " << step;
    const std::string stored(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length));
    // The buffer from get belongs to the caller and is freed once its bytes are copied.
    std::free(bytes);
    EXPECT_EQ(stored, pictureOf(step)) << "step " << step;
    EXPECT_EQ(format, 1);
  }
}
