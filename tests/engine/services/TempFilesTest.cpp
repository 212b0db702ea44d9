/*
 * Checks how leftovers of interrupted writes are recognised and removed. A temporary's name
 * carries the id of the process that made it, and it is stale only when that process no longer
 * runs, so files still being written by a live process are left alone. isStale judges a single
 * name, sweep deletes the stale ones in a folder, and the first writeAtomic into a folder brings
 * about the same clean-up. The tests build their names from an ended process's id and from their
 * own.
 */
#include "engine/services/TempFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/Files.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDirs.h"

using engine::TempFiles;
namespace fs = std::filesystem;

namespace {

// Process ids in temporary names: one of a process that has ended, and this one's.
struct Ids {
  std::string gone = std::to_string(testing_support::finishedProcessId());
  std::string self = std::to_string(static_cast<long>(::getpid()));
};

void touch(const std::string& path) { std::ofstream(path) << "x"; }

std::vector<std::string> namesUnder(const std::string& folder) {
  std::vector<std::string> names;
  // The iterator does not descend into symbolic links to directories by default, so a link is
  // listed as one entry without its contents.
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().lexically_relative(folder));
  // Directory order is unspecified; sorting makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(TempFiles, OnlyTemporariesOfProcessesNoLongerRunningAreStale) {
  const Ids ids;
  struct Case {
    std::string name;
    bool stale;
  };
  // The accepted shape is a name, ".tmp.", a process id, a counter and optionally one extension
  // such as ".zip". After the rows for a live process and a plain file, each false row breaks one
  // part: empty counter, no counter, a letter before the id, a second extension, an empty
  // extension, a '-' in the extension, nothing before ".tmp.", and the process id 0.
  const Case cases[] = {
      {"item.json.tmp." + ids.gone + ".3", true},   {".package.tmp." + ids.gone + ".0.zip", true},
      {"item.json.tmp." + ids.self + ".3", false},  {"item.json", false},
      {"item.json.tmp." + ids.gone + ".", false},   {"item.json.tmp." + ids.gone, false},
      {"item.json.tmp.x" + ids.gone + ".1", false}, {"item.tmp." + ids.gone + ".1.zip.bak", false},
      {"item.tmp." + ids.gone + ".1.", false},      {"item.tmp." + ids.gone + ".1.z-p", false},
      {".tmp." + ids.gone + ".1", false},           {"item.json.tmp.0.1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TempFiles::isStale(c.name), c.stale) << c.name;
}

TEST(TempFiles, SweepRemovesStaleTemporariesOnlyAndFollowsNoLink) {
  const Ids ids;
  testing_support::TempWritableDir dir;
  const std::string root = dir.path() + "store/";
  const std::string outside = dir.path() + "outside/";
  fs::create_directories(root + "Json");
  fs::create_directories(outside);
  touch(root + "a.json");
  touch(root + "a.json.tmp." + ids.gone + ".1");
  touch(root + "a.json.tmp." + ids.self + ".2");
  touch(root + "Json/b.json.tmp." + ids.gone + ".3");
  touch(outside + "c.json.tmp." + ids.gone + ".4");
  // The link leads to a folder holding a stale name, so a sweep that followed it would delete a
  // file outside the root.
  fs::create_directory_symlink(outside, root + "link");

  // Only the file ending in ".1" qualifies: ".2" belongs to this running process and ".3" lies in
  // a subfolder.
  EXPECT_EQ(TempFiles::sweep(root, false), 1u);
  EXPECT_TRUE(fs::exists(root + "Json/b.json.tmp." + ids.gone + ".3")) << "not recursive";
  // The recursive pass removes the one in Json, while the folder itself stays even though it is
  // now empty.
  EXPECT_EQ(TempFiles::sweep(root, true), 1u);
  EXPECT_EQ(namesUnder(root), (std::vector<std::string>{"Json", "a.json", "a.json.tmp." + ids.self + ".2", "link"}));
  EXPECT_TRUE(fs::exists(outside + "c.json.tmp." + ids.gone + ".4"));
  // A folder that does not exist counts as nothing to remove.
  EXPECT_EQ(TempFiles::sweep(dir.path() + "missing/", true), 0u);
}

TEST(TempFiles, CreatedTemporariesAreNewEachTimeAndNotStale) {
  testing_support::TempWritableDir dir;
  std::string first, second;
  // create returns an open descriptor that the caller must close, and passes the chosen path back
  // through the pointer.
  int a = TempFiles::create(dir.path() + "t.json", &first);
  int b = TempFiles::create(dir.path() + "t.json", &second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  // The name holds the id of this process, which is running, so a sweep would spare the file.
  EXPECT_FALSE(TempFiles::isStale(fs::path(first).filename()));
  // The mode is compared exactly, so an owner-only file such as mkstemp makes would not pass.
  EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, static_cast<fs::perms>(0644));
}

TEST(TempFiles, TheFirstAtomicWriteIntoAFolderClearsTheTemporariesAnEarlierRunLeft) {
  const Ids ids;
  testing_support::TempWritableDir dir;
  const std::string folder = dir.path() + "w/";
  fs::create_directories(folder);
  // The two leftovers belong to different target files, yet writing only one of the targets must
  // clear both: the clean-up covers the folder, not just the name being written.
  touch(folder + "settings.json.tmp." + ids.gone + ".0");
  touch(folder + "r_mall_1.json.tmp." + ids.gone + ".7");
  ASSERT_TRUE(engine::Files::shared().writeAtomic(folder + "r_mall_1.json", std::string("[]\n")));
  EXPECT_EQ(namesUnder(folder), std::vector<std::string>{"r_mall_1.json"});
}
