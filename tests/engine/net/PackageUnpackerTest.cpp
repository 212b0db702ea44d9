/*
 * Checks how PackageUnpacker treats entry names and what it leaves on disk. The name rules are
 * tested directly through acceptableName; the other tests build a real zip in a temporary folder,
 * unpack it into a store folder beside it and look at the result code and the files. Refused
 * stands for a bad name, WriteFailed for a target that cannot be written and Broken for an archive
 * that cannot be read.
 */
#include "engine/net/PackageUnpacker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/Files.h"
#include "tests/support/TempDirs.h"
#include "tests/support/ZipFixture.h"

using engine::PackageUnpacker;
using testing_support::TempWritableDir;
using testing_support::writeZip;
namespace fs = std::filesystem;

namespace {

// The outcome of the read is dropped here; a file that cannot be read shows up when the caller
// compares the text.
std::string readFile(const std::string& path) {
  std::string text;
  engine::Files::shared().readText(path, text);
  return text;
}

class PackageUnpackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = temp.path() + "store/";
    zip = temp.path() + "package.zip";
  }
  // Each call writes the zip afresh and uses a new unpacker, so protectedNames holds for that one
  // call.
  PackageUnpacker::Result unpack(const std::vector<std::pair<std::string, std::string>>& entries,
                                 std::vector<std::string> protectedNames = {}) {
    EXPECT_TRUE(writeZip(zip, entries));
    PackageUnpacker unpacker(root, std::move(protectedNames));
    return unpacker.unpack(zip, stop);
  }
  TempWritableDir temp;
  std::string root;
  std::string zip;
  std::atomic<bool> stop{false};
};

}  // namespace

// Two dots are refused as a whole path segment but allowed inside one, as in a..b/c. A protected
// name also covers names that add a suffix such as .bad or -journal to it, while settings.jsonx is
// a different name. Segments of a single dot and doubled slashes do not hide a protected name.
TEST(PackageUnpackerNames, UnsafeNamesAreRefused) {
  const std::vector<std::string> protectedNames = {"settings.json", "quenrill.db"};
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"item.json", true},
      {"Json/card.json", true},
      {"dir/", true},
      {"a..b/c", true},
      {"..", false},
      {"../evil", false},
      {"a/../../evil", false},
      {"a/..", false},
      {"/etc/passwd", false},
      {"a\\b", false},
      {"", false},
      {"settings.json", false},
      {"settings.json.bad", false},
      {"quenrill.db-journal", false},
      {"settings.jsonx", true},
      {"./settings.json", false},
      {".//quenrill.db", false},
      {"././settings.json.bad", false},
      {"./Json//card.json", true},
      {"a/./b", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackageUnpacker::acceptableName(c.name, protectedNames), c.accepted) << c.name;
  }
  // The longest accepted name is 511 characters.
  EXPECT_FALSE(PackageUnpacker::acceptableName(std::string(512, 'a'), {}));
  EXPECT_TRUE(PackageUnpacker::acceptableName(std::string(511, 'a'), {}));
  // The explicit length of 3 keeps the zero byte in the string; without it the name would end
  // after the a.
  EXPECT_FALSE(PackageUnpacker::acceptableName(std::string("a\0b", 3), {}));
}

TEST_F(PackageUnpackerTest, FolderEntryThenFileInsideIsUnpacked) {
  ASSERT_EQ(unpack({{"Json/", ""}, {"Json/item.json", "[1]"}, {"top.txt", "top"}}), PackageUnpacker::Result::Done);
  EXPECT_EQ(readFile(root + "Json/item.json"), "[1]");
  EXPECT_EQ(readFile(root + "top.txt"), "top");
  struct stat st;
  ASSERT_EQ(::stat((root + "Json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(PackageUnpackerTest, FoldersAre0755WhateverTheUmask) {
  // Under this mask a plain mkdir with 0755 would give 0700. The mask belongs to the whole
  // process, so it is put back before the first ASSERT, which could leave the test early.
  mode_t old = ::umask(0077);
  PackageUnpacker::Result r = unpack({{"a/b/c.txt", "x"}});
  ::umask(old);
  ASSERT_EQ(r, PackageUnpacker::Result::Done);
  struct stat st;
  ASSERT_EQ(::stat((root + "a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(PackageUnpackerTest, DotDotEntryIsRefusedAndNothingIsWritten) {
  // The good entry comes first, so its absence shows that the names are checked before anything is
  // written.
  EXPECT_EQ(unpack({{"good.txt", "g"}, {"../evil.txt", "e"}}), PackageUnpacker::Result::Refused);
  EXPECT_FALSE(fs::exists(temp.path() + "evil.txt"));
  EXPECT_FALSE(fs::exists(root + "good.txt"));
}

TEST_F(PackageUnpackerTest, ProtectedNameIsRefused) {
  EXPECT_EQ(unpack({{"settings.json", "{}"}}, {"settings.json"}), PackageUnpacker::Result::Refused);
  EXPECT_FALSE(fs::exists(root + "settings.json"));
}

TEST_F(PackageUnpackerTest, SymbolicLinkInsideTheFolderIsNotFollowed) {
  fs::create_directories(root);
  fs::create_directories(temp.path() + "outside");
  fs::create_directory_symlink(temp.path() + "outside", root + "link");
  // The name itself is acceptable; it is the link met on disk that stops the write, hence
  // WriteFailed and not Refused.
  EXPECT_EQ(unpack({{"link/evil.txt", "e"}}), PackageUnpacker::Result::WriteFailed);
  EXPECT_FALSE(fs::exists(temp.path() + "outside/evil.txt"));
}

TEST_F(PackageUnpackerTest, ExistingFileIsReplacedWhole) {
  fs::create_directories(root);
  // The old text is longer on purpose: writing over it without truncating would leave "new content
  // that is longer".
  std::ofstream(root + "item.json") << "old content that is longer";
  ASSERT_EQ(unpack({{"item.json", "new"}}), PackageUnpacker::Result::Done);
  EXPECT_EQ(readFile(root + "item.json"), "new");
}

TEST_F(PackageUnpackerTest, ArchiveThatIsNotAZipIsBroken) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before unpack opens it.
  std::ofstream(zip) << "<html>busy</html>";
  PackageUnpacker unpacker(root, {});
  EXPECT_EQ(unpacker.unpack(zip, stop), PackageUnpacker::Result::Broken);
}
