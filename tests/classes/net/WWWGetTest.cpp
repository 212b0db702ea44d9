/*
 * Checks the parts of WWWGet that need no server: path handling, the conditions for starting,
 * temporary names, folder creation and transfers that are bound to fail. Tests that start a
 * transfer use a closed port or a file address and step frames until the error is delivered or the
 * downloader is idle. Those that expect no start check right after update().
 */
#include "net/WWWGet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "net/WWWGetHelper.h"
#include "tests/classes/net/RecordingDelegate.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/Ports.h"
#include "tests/support/TempDirs.h"
#include "tests/support/ZipFixture.h"

namespace fs = std::filesystem;
using testing_support::FrameStepper;
using testing_support::TempWritableDir;

TEST(WWWGet, StoragePathGetsOneTrailingSlash) {
  // An empty path stays empty; adding a slash would turn it into the root folder. The constructor
  // and the setter must follow the same rule.
  const std::pair<const char*, const char*> cases[] = {{"", ""}, {"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"}};
  for (const auto& c : cases) {
    WWWGet w("http://h/p.zip", c.first);
    EXPECT_EQ(w.getStoragePath(), c.second);
    w.setStoragePath(c.first);
    EXPECT_EQ(w.getStoragePath(), c.second);
  }
}

TEST(WWWGet, AddressWithoutZipOrEmptyNeverStarts) {
  TempWritableDir dir;
  for (const char* url : {"", "http://127.0.0.1:1/package.tar"}) {
    WWWGet w(url, dir.path());
    w.update();
    EXPECT_FALSE(w.isDownloading()) << url;
    // Refusing the address has to come before the temporary file is created.
    EXPECT_FALSE(fs::exists(w.tempFilePath())) << url;
  }
}

TEST(WWWGet, EachDownloaderHasItsOwnTemporaryFile) {
  TempWritableDir dir;
  WWWGet a("http://h/p.zip", dir.path());
  WWWGet b("http://h/p.zip", dir.path());
  // Address and folder are the same for both, so the name can't be made from those two alone.
  EXPECT_NE(a.tempFilePath(), b.tempFilePath());
  // rfind with position 0 only tries the start of the string, which makes this a "starts with"
  // test.
  EXPECT_EQ(a.tempFilePath().rfind(dir.path(), 0), 0u);
  EXPECT_EQ(a.tempFilePath().substr(a.tempFilePath().size() - 4), ".zip");
}

TEST(WWWGet, UnreachableAddressIsOneTransferErrorAndLeavesTheTemporaryFile) {
  FrameStepper frames;
  TempWritableDir dir;
  RecordingDelegate d;
  WWWGet w("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/package.zip", dir.path());
  w.setDelegate(&d);
  w.update();
  ASSERT_TRUE(frames.stepUntilReal([&] { return !d.outcome().empty(); }));
  // A few frames more, so that a second report of the same failure would be counted below.
  frames.stepFrames(3);
  EXPECT_EQ(d.outcome(), "error 1");
  EXPECT_EQ(std::count(d.events.begin(), d.events.end(), "error 1"), 1);
  EXPECT_TRUE(fs::exists(w.tempFilePath()));
}

TEST(WWWGet, OnlyHttpAndHttpsAddressesAreFetched) {
  FrameStepper frames;
  TempWritableDir dir;
  std::string secret = dir.path() + "secret.zip";
  ASSERT_TRUE(testing_support::writeZip(secret, {{"pics/", ""}, {"pics/a.txt", "hello"}}));
  RecordingDelegate d;
  // The file exists and is a valid package, so the error can only be due to the scheme.
  WWWGet w("file://" + secret, dir.path());
  w.setDelegate(&d);
  w.update();
  ASSERT_TRUE(frames.stepUntilReal([&] { return !d.outcome().empty(); }));
  EXPECT_EQ(d.outcome(), "error 1");
  EXPECT_FALSE(fs::exists(dir.path() + "pics"));
}

TEST(WWWGet, WithoutDelegateMessagesAreConsumedSilently) {
  FrameStepper frames;
  TempWritableDir dir;
  WWWGet w("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/package.zip", dir.path());
  w.update();
  ASSERT_TRUE(frames.stepUntilReal([&] { return !w.isDownloading(); }));
  // Gives messages still queued after the end of the transfer time to be taken out and dropped.
  frames.stepFrames(200);
  // Nothing was kept for a delegate that comes later.
  RecordingDelegate late;
  w.setDelegate(&late);
  frames.stepFrames(10);
  EXPECT_TRUE(late.events.empty());
}

TEST(WWWGet, CreateDirectoryMakes0755FoldersAndLeavesTheMaskAlone) {
  TempWritableDir dir;
  // This mask would cut a plain mkdir with 0755 down to 0700, so the check below fails unless
  // createDirectory gets round the mask. umask returns the previous value, kept for restoring.
  mode_t before = umask(077);
  EXPECT_TRUE(WWWGet::createDirectory(dir.path() + "a"));
  EXPECT_TRUE(WWWGet::createDirectory(dir.path() + "a"));  // existing counts as success
  // One call both restores the mask and returns the one in force, which tells whether
  // createDirectory left it changed.
  mode_t after = umask(before);
  EXPECT_EQ(after, 077u);
  struct stat st;
  ASSERT_EQ(stat((dir.path() + "a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  std::FILE* f = std::fopen((dir.path() + "file").c_str(), "w");
  std::fclose(f);
  // An existing path counts as success only if it is a folder.
  EXPECT_FALSE(WWWGet::createDirectory(dir.path() + "file"));
  // Missing parents are not created.
  EXPECT_FALSE(WWWGet::createDirectory(dir.path() + "missing/parent"));
}
