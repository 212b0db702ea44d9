/*
 * Kills a child process while it unpacks two versions of the same tables over each other, then
 * checks what is left on disk. Each table must hold exactly one version's content, and after a
 * sweep of temporaries the folder must hold the tables and nothing else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/PackageUnpacker.h"
#include "engine/services/Files.h"
#include "engine/services/TempFiles.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDirs.h"
#include "tests/support/ZipFixture.h"

using engine::PackageUnpacker;
using testing_support::killWhileWorking;
using testing_support::ReportStep;

namespace {

constexpr int kTables = 12;

std::string tableName(int i) { return "Json/table" + std::to_string(i) + ".json"; }
// The letter fills the file and the index ends it, so content mixed from two versions, cut short
// or belonging to another table compares unequal. Table 3 of version a is 100001 bytes long.
std::string contentOf(char version, int i) { return std::string(100000, version) + std::to_string(i); }

// A package of every table in one version.
std::string writePackage(const std::string& folder, char version) {
  std::vector<std::pair<std::string, std::string>> entries = {{"Json/", ""}};
  for (int i = 0; i < kTables; ++i) entries.emplace_back(tableName(i), contentOf(version, i));
  const std::string path = folder + "package-" + version + ".zip";
  EXPECT_TRUE(testing_support::writeZip(path, entries));
  return path;
}

}  // namespace

// Downloaded tables killed in the middle of an unpack: every table is a whole file of one version or the other,
// and what the killed run left beside them is of the kind a later run sweeps.
TEST(PackageUnpackerCrash, KilledWhileUnpackingLeavesEveryTableWholeOldOrNew) {
  testing_support::TempWritableDir dir;
  const std::string root = dir.path() + "store/";
  const std::string packages[] = {writePackage(dir.path(), 'a'), writePackage(dir.path(), 'b')};
  const long last = killWhileWorking(
      [&](const ReportStep& report) {
        std::atomic<bool> stop{false};
        PackageUnpacker unpacker(root, {});
        for (long step = 0; step < 1000000; ++step) {
          // Even steps unpack version a and odd steps version b, so each round replaces every
          // table. An unpack that does not finish is not reported.
          if (unpacker.unpack(packages[step % 2], stop) == PackageUnpacker::Result::Done) report(step);
        }
      },
      6);
  // Steps count from 0, so a last step of 5 means the loop had reached at least its sixth unpack.
  ASSERT_GE(last, 5);

  for (int i = 0; i < kTables; ++i) {
    std::string text;
    ASSERT_TRUE(engine::Files::shared().readText(root + tableName(i), text)) << tableName(i);
    EXPECT_TRUE(text == contentOf('a', i) || text == contentOf('b', i)) << tableName(i) << ": " << text.size();
  }
  // Sweeping comes before listing: a leftover that the sweep does not recognise stays in names and
  // fails the comparison.
  engine::TempFiles::sweep(root, true);
  std::vector<std::string> names, expected = {"Json"};
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    names.push_back(e.path().lexically_relative(root));
  for (int i = 0; i < kTables; ++i) expected.push_back(tableName(i));
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}
