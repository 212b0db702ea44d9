/*
 * Unpacks fixture archives into a temporary storage folder and checks the files that appear, the
 * result for damaged input and that nothing is written outside the folder. Each test builds its
 * own Folders, whose parent directory serves as the place where an escaping entry would show up.
 * The last test checks the name rule directly, without an archive.
 */
#include "net/ZipUnpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempDirs.h"

namespace fs = std::filesystem;
using testing_support::fixturePath;
using testing_support::TempWritableDir;

namespace {

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a missing file
// fails a comparison with expected content.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The storage folder sits one level down, so an escape to its parent is visible.
struct Folders {
  TempWritableDir root;
  // Must stay declared after root, since its initialiser uses root's path and members are
  // initialised in declaration order.
  std::string storage = root.path() + "storage/";
  Folders() { fs::create_directory(storage); }
};

}  // namespace

TEST(ZipUnpacker, GoodPackageCreatesItsFolderThenTheFileInside) {
  Folders f;
  ASSERT_TRUE(ZipUnpacker::unpack(fixturePath("net") + "good.zip", f.storage));
  EXPECT_TRUE(fs::is_directory(f.storage + "pics"));
  EXPECT_EQ(readFile(f.storage + "pics/a.txt"), "hello");
  EXPECT_EQ(readFile(f.storage + "top.txt"), std::string(20000, 'x'));
  // The folder must have mode 0755. The mask removes the set-id and sticky bits, which may be
  // inherited from the parent folder.
  EXPECT_EQ(fs::status(f.storage + "pics").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                fs::perms::others_exec);
}

// The archive names only the file, so both "deep" and "deep/er" have to be made on the way.
TEST(ZipUnpacker, FileEntriesGetTheFoldersTheArchiveDoesNotList) {
  Folders f;
  ASSERT_TRUE(ZipUnpacker::unpack(fixturePath("net") + "no_folder_entries.zip", f.storage));
  EXPECT_EQ(readFile(f.storage + "deep/er/b.txt"), "bee");
}

TEST(ZipUnpacker, UnsafeEntryNamesFailAndNothingLandsOutsideTheFolder) {
  const char* const packages[] = {"dotdot.zip", "dotdot_inner.zip", "absolute.zip", "backslash.zip", "long_name.zip"};
  for (const char* package : packages) {
    // A fresh folder for each package keeps the leftovers of one from being blamed on the next.
    Folders f;
    EXPECT_FALSE(ZipUnpacker::unpack(fixturePath("net") + package, f.storage)) << package;
    EXPECT_FALSE(fs::exists(f.root.path() + "escape.txt")) << package;
    // Catches an escape under any other name: storage must remain the only entry in its parent.
    for (const auto& e : fs::directory_iterator(f.root.path())) EXPECT_EQ(e.path().filename(), "storage") << package;
  }
  EXPECT_FALSE(fs::exists("/tmp/valemoor-absolute.txt"));
}

TEST(ZipUnpacker, TruncatedOrMissingArchiveFails) {
  Folders f;
  std::string good = readFile(fixturePath("net") + "good.zip");
  std::string cut = f.root.path() + "cut.zip";
  // A zip keeps its directory at the end, so the first half of the file has lost it. The temporary
  // stream closes with the statement, so the bytes are on disk before unpack() reads them.
  std::ofstream(cut, std::ios::binary) << good.substr(0, good.size() / 2);
  EXPECT_FALSE(ZipUnpacker::unpack(cut, f.storage));
  EXPECT_FALSE(ZipUnpacker::unpack(f.root.path() + "missing.zip", f.storage));
  std::ofstream(f.root.path() + "garbage.zip", std::ios::binary) << "<html>busy</html>";
  EXPECT_FALSE(ZipUnpacker::unpack(f.root.path() + "garbage.zip", f.storage));
}

// Two dots are refused only as a whole path part: "a..b/c" passes, "a/.." does not. A leading
// slash, a backslash or an empty name also fails.
TEST(ZipUnpacker, EntryNameChecks) {
  const std::pair<const char*, bool> cases[] = {
      {"a.txt", true},   {"pics/a.txt", true}, {"pics/", true},   {"a..b/c", true}, {"./a", true}, {"../a", false},
      {"a/../b", false}, {"a/..", false},      {"/etc/x", false}, {"a\\b", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ZipUnpacker::isSafeEntryName(c.first), c.second) << c.first;
}
