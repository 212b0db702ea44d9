/*
 * Checks how the shared Files object turns names into paths and how it reads, writes and removes
 * files. A relative name is tried against the search paths in order and falls back to the resource
 * root, while an absolute name skips the search. FixtureResources supplies the root and search
 * paths for a test, and TempWritableDir a writable folder, so writes stay out of the fixtures.
 * Failed operations return false, and a failed read leaves its output empty.
 */
#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FixtureResources.h"
#include "tests/support/TempDirs.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::TempWritableDir;

namespace {

// The result of the read is dropped, so a missing file shows up as an empty string in the
// comparison.
std::string read(const std::string& name) {
  std::string text;
  Files::shared().readText(name, text);
  return text;
}

}  // namespace

TEST(Files, EarlierSearchPathsWin) {
  FixtureResources res("engine/services/files", {"first", "second"});
  EXPECT_EQ(read("shared.txt"), "from first\n");
  EXPECT_EQ(read("only-second.txt"), "only in second\n");
  // The flag puts the path in front. It does not move the entry already there, so "second" is
  // listed twice, and each entry is stored under the root with a closing slash.
  Files::shared().addSearchPath("second", true);
  EXPECT_EQ(read("shared.txt"), "from second\n");
  EXPECT_EQ(Files::shared().searchPaths(),
            (std::vector<std::string>{res.root() + "second/", res.root() + "first/", res.root() + "second/"}));
}

TEST(Files, ANameFoundNowhereResolvesUnderTheResourceRoot) {
  FixtureResources res("engine/services/files", {"first", "Json"});
  EXPECT_EQ(Files::shared().resolve("CCBPublish/CCB/LogoScene.ccbi"), res.root() + "CCBPublish/CCB/LogoScene.ccbi");
  EXPECT_TRUE(Files::shared().exists("CCBPublish/CCB/LogoScene.ccbi"));
  // resolve() gives a path even when no such file exists; only exists() tells the two cases apart.
  EXPECT_EQ(Files::shared().resolve("Map/Map_0101.tmx"), res.root() + "Map/Map_0101.tmx");
  EXPECT_FALSE(Files::shared().exists("Map/Map_0101.tmx"));
}

TEST(Files, AbsoluteNamesStandAndRepeatedSlashesCollapse) {
  FixtureResources res("engine/services/files", {"first//"});
  EXPECT_EQ(Files::shared().resolve("/etc//hostname"), "/etc/hostname");
  EXPECT_EQ(Files::shared().resolve("shared.txt"), res.root() + "first/shared.txt");
  EXPECT_EQ(Files::shared().resolve("//x"), "/x");
}

TEST(Files, AFileInTheWritableFolderShadowsJsonAtOnce) {
  FixtureResources res("engine/services/files");
  TempWritableDir w;
  // The writable folder stands ahead of Json, so a file written there hides the packaged one of
  // the same name.
  Files::shared().setSearchPaths({"CCBPublish", w.path(), "Json"});
  EXPECT_EQ(read("role_base.json"), "{\"source\":\"packaged\"}\n");
  ASSERT_TRUE(Files::shared().writeAtomic(w.path() + "role_base.json", std::string("{\"source\":\"downloaded\"}")));
  // The same name was resolved to the packaged file just before, so an earlier lookup must not be
  // remembered across a write or a removal.
  EXPECT_EQ(Files::shared().resolve("role_base.json"), w.path() + "role_base.json");
  EXPECT_EQ(read("role_base.json"), "{\"source\":\"downloaded\"}");
  ASSERT_TRUE(Files::shared().remove(w.path() + "role_base.json"));
  EXPECT_EQ(read("role_base.json"), "{\"source\":\"packaged\"}\n");
}

TEST(Files, TheWritablePathEndsInASlash) {
  Files::shared().setWritablePath("/tmp/somewhere");
  EXPECT_EQ(Files::shared().writablePath(), "/tmp/somewhere/");
  // Creating the temporary folder also makes it the writable path, replacing the one set above.
  TempWritableDir w;
  EXPECT_EQ(Files::shared().writablePath(), w.path());
  EXPECT_EQ(w.path().back(), '/');
}

TEST(Files, MissingFilesReadAsNothing) {
  FixtureResources res("engine/services/files");
  // The buffer starts filled to show that a failed read clears it.
  std::vector<std::uint8_t> bytes{1, 2};
  EXPECT_FALSE(Files::shared().readAll("no/such/file.json", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(Files::shared().readAll("", bytes));
  EXPECT_FALSE(Files::shared().readAll("first", bytes)) << "a folder is not a file";
  EXPECT_FALSE(Files::shared().exists(""));
  EXPECT_FALSE(Files::shared().remove(res.root() + "no-such-file"));
}

TEST(Files, ReadsStopAtTheCap) {
  TempWritableDir w;
  std::string path = w.path() + "big.bin";
  ASSERT_TRUE(Files::shared().writeAtomic(path, std::string(200000, 'b')));
  std::vector<std::uint8_t> bytes;
  // A file over the cap fails as a whole instead of being cut to 100000 bytes. A cap equal to the
  // size, 200000, is enough.
  EXPECT_FALSE(Files::shared().readAll(path, bytes, 100000));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(Files::shared().readAll(path, bytes, 200000));
  EXPECT_EQ(bytes.size(), 200000u);
}

TEST(Files, WriteAtomicReplacesAndLeavesNoTemporaryFile) {
  TempWritableDir w;
  std::string path = w.path() + "state.json";
  ASSERT_TRUE(Files::shared().writeAtomic(path, std::string("one")));
  ASSERT_TRUE(Files::shared().writeAtomic(path, std::vector<std::uint8_t>{'t', 'w', 'o'}));
  EXPECT_EQ(read(path), "two");
  // Missing parent folders are not created, and a folder cannot be the target of a write.
  EXPECT_FALSE(Files::shared().writeAtomic(w.path() + "missing-folder/x.json", std::string("x")));
  EXPECT_FALSE(Files::shared().writeAtomic(w.path(), std::string("x")));
  // One regular file at the end means that neither the two good writes nor the two failed ones
  // left a temporary file here.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(w.path())) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
}

TEST(Files, MakeDirsCreatesEveryLevelWithMode0755) {
  TempWritableDir w;
  // The doubled and the closing slash are part of the test: neither may produce an empty folder
  // name.
  std::string deep = w.path() + "a/b//c/";
  ASSERT_TRUE(Files::shared().makeDirs(deep));
  EXPECT_TRUE(Files::shared().makeDirs(deep)) << "already there";
  struct stat st;
  ASSERT_EQ(::stat((w.path() + "a/b").c_str(), &st), 0);
  // umask() can report the old mask only by setting a new one. The value returned is the mask the
  // folders were made under, so a mask of 077 would make the expected mode 0700.
  EXPECT_EQ(st.st_mode & 0777, 0755u & ~static_cast<unsigned>(::umask(022)));
  ASSERT_TRUE(Files::shared().writeAtomic(w.path() + "file", std::string("x")));
  // A regular file stands where a folder is needed, so the path cannot be completed.
  EXPECT_FALSE(Files::shared().makeDirs(w.path() + "file/sub"));
}

TEST(Files, PlainRelativeNames) {
  struct Case {
    std::string name;
    bool plain;
  };
  // Two dots count only as a whole path part, so a..b is plain while a/../b is not. The last name
  // gives its length explicitly, because otherwise the string would end at its zero byte.
  for (const Case& c : {Case{"Json/item.json", true}, Case{"a..b/c", true}, Case{"./x", true}, Case{"", false},
                        Case{"/etc/passwd", false}, Case{"..", false}, Case{"a/../b", false}, Case{"a/..", false},
                        Case{"a\\b", false}, Case{std::string("a\0b", 3), false}})
    EXPECT_EQ(Files::isPlainRelative(c.name), c.plain) << c.name;
}
