/*
 * Downloads zip packages from a loopback server through WWWGet and checks both the reported events
 * and the files on disk. A test builds a package in the scratch folder, serves it under /res/,
 * runs update() and steps frames until the delegate has an outcome. In these tests "error 1"
 * stands for a failed transfer and "error 2" for a package that arrived but could not be unpacked.
 * Storage sits one level below the scratch folder, and its full listing is compared where
 * leftovers matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "net/WWWGet.h"
#include "tests/classes/net/RecordingDelegate.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirs.h"
#include "tests/support/TransferFaults.h"
#include "tests/support/ZipFixture.h"

namespace fs = std::filesystem;
using devserver::Fault;
using devserver::Match;
using devserver::RawCall;
using devserver::Reply;
using testing_support::LoopbackServer;
using testing_support::TempWritableDir;
using Ends = testing_support::TransferFault::Ends;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A file that can't be opened reads as an empty string, so a missing file and an empty one look
// alike here.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The package is made outside the storage folder and deleted once read, so it never shows up in
// storageNames(). The check is an EXPECT because ASSERT can't be used in a function that returns a
// value.
std::string zipBytes(const TempWritableDir& scratch, const Entries& entries) {
  std::string path = scratch.path() + "made.zip";
  EXPECT_TRUE(testing_support::writeZip(path, entries));
  std::string bytes = readFile(path);
  fs::remove(path);
  return bytes;
}

// A storage folder inside a scratch folder, so an escape to its parent shows; a server that serves packages.
struct PackageDownload : ::testing::Test {
  testing_support::FrameStepper frames;
  TempWritableDir scratch;
  // Built from `scratch`, so it has to be declared after it: members are initialised in
  // declaration order.
  std::string storage = scratch.path() + "storage/";
  LoopbackServer server;
  RecordingDelegate delegate;

  void SetUp() override { fs::create_directory(storage); }
  void serve(const std::string& name, std::string bytes, int status = 200) {
    // The bytes and status are captured by copy, because the handler runs after serve() has
    // returned.
    server->onRoute("GET", "/res/" + name, [bytes, status](const RawCall&) {
      Reply r = Reply::bytes(bytes, "application/zip");
      r.status = status;
      return r;
    });
  }
  // Runs one attempt to its end and a few frames more.
  void download(WWWGet& w) {
    w.setDelegate(&delegate);
    w.update();
    // outcome() returns the first event that isn't progress, so `delegate` must be fresh before a
    // second download or this wait ends at once on the old result.
    ASSERT_TRUE(frames.stepUntilReal([&] { return !delegate.outcome().empty(); }));
    // The outcome can be reported while the downloader still counts as busy, and update() does
    // nothing in that state. The frames after this give a wrongly repeated report time to show.
    frames.stepUntilReal([&] { return !w.isDownloading(); });
    frames.stepFrames(5);
  }
  // Directory iteration has no fixed order, so the names are sorted to make exact comparison
  // possible. Folders are listed as well as files.
  std::vector<std::string> storageNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(storage)) names.push_back(fs::relative(e.path(), storage));
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST_F(PackageDownload, GoodPackageReportsProgressThenSuccessAndUnpacks) {
  // "pics/" with no content is a folder entry; the other two cover a file inside it and one at the
  // top.
  serve("good.zip", zipBytes(scratch, {{"pics/", ""}, {"pics/a.txt", "hello"}, {"top.txt", std::string(20000, 'x')}}));
  WWWGet w(server.url("/res/good.zip"), storage);
  download(w);
  EXPECT_EQ(delegate.events.back(), "success");
  EXPECT_EQ(std::count(delegate.events.begin(), delegate.events.end(), "success"), 1);
  EXPECT_GE(delegate.progressCount, 1);
  EXPECT_EQ(readFile(storage + "pics/a.txt"), "hello");
  EXPECT_EQ(readFile(storage + "top.txt"), std::string(20000, 'x'));
  // The mask keeps the nine read, write and execute bits, leaving out set-id and sticky bits.
  EXPECT_EQ(fs::status(storage + "pics").permissions() & fs::perms::all, static_cast<fs::perms>(0755));
  EXPECT_FALSE(fs::exists(w.tempFilePath()));
}

TEST_F(PackageDownload, BadPackagesFailWithTheirCodeAndWriteNothingOutside) {
  std::string good = zipBytes(scratch, {{"a.txt", "a"}, {"b.txt", std::string(5000, 'b')}});
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    const char* outcome;
  };
  // The first two rows carry a valid package, so the status alone must cause error 1. In
  // escape.zip a harmless entry precedes the bad one, yet the listing below allows no fine.txt:
  // one bad path must leave nothing of the package behind. truncated.zip loses its second half,
  // and with it the directory that a zip keeps at its end.
  const Case cases[] = {
      {"missing.zip", zipBytes(scratch, {{"a.txt", "a"}}), 404, "error 1"},
      {"broken.zip", zipBytes(scratch, {{"a.txt", "a"}}), 500, "error 1"},
      {"escape.zip", zipBytes(scratch, {{"fine.txt", "ok"}, {"../escape.txt", "evil"}}), 200, "error 2"},
      {"inner.zip", zipBytes(scratch, {{"pics/../../escape.txt", "evil"}}), 200, "error 2"},
      {"absolute.zip", zipBytes(scratch, {{"/tmp/valemoor-escape.txt", "evil"}}), 200, "error 2"},
      {"backslash.zip", zipBytes(scratch, {{"..\\escape.txt", "evil"}}), 200, "error 2"},
      {"truncated.zip", good.substr(0, good.size() / 2), 200, "error 2"},
      {"page.zip", "<html>busy</html>", 200, "error 2"},
      {"empty.zip", "", 200, "error 2"},
  };
  for (const auto& c : cases) {
    delegate = RecordingDelegate();
    serve(c.name, c.bytes, c.status);
    WWWGet w(server.url(std::string("/res/") + c.name), storage);
    download(w);
    EXPECT_EQ(delegate.outcome(), c.outcome) << c.name;
    EXPECT_FALSE(fs::exists(scratch.path() + "escape.txt")) << c.name;
    EXPECT_FALSE(fs::exists("/tmp/valemoor-escape.txt")) << c.name;
    // Only the temporary file stays behind after an error.
    EXPECT_EQ(storageNames(), std::vector<std::string>{fs::path(w.tempFilePath()).filename()}) << c.name;
    // The next case has a downloader with another temporary name, so this file would spoil its
    // exact listing.
    fs::remove(w.tempFilePath());
  }
}

TEST_F(PackageDownload, SecondUpdateWhileDownloadingDoesNothing) {
  serve("slow.zip", zipBytes(scratch, {{"s.txt", "s"}}));
  server->fault(Match::raw("/res/slow.zip"), Fault::delay(300));
  WWWGet w(server.url("/res/slow.zip"), storage);
  w.setDelegate(&delegate);
  w.update();
  w.update();
  ASSERT_TRUE(frames.stepUntilReal([&] { return !delegate.outcome().empty(); }));
  frames.stepFrames(5);
  // The log counts requests that reached the server, so a second transfer would show even if it
  // reported nothing.
  EXPECT_EQ(server.log().count(devserver::LogQuery::forPath("/res/slow.zip")), 1u);
  EXPECT_EQ(std::count(delegate.events.begin(), delegate.events.end(), "success"), 1);
}

TEST_F(PackageDownload, PackagePastTheSizeCapIsATransferError) {
  std::string noise;
  // A fixed-seed generator whose unsigned product wraps, giving the same bytes in each run; the
  // first is 1103527590 >> 24 = 65. Noise hardly compresses, so the zip stays far above the
  // 1000-byte cap, which a long run of one character might not.
  for (unsigned v = 1; noise.size() < 300000;) noise += static_cast<char>((v = v * 1103515245u + 12345u) >> 24);
  serve("big.zip", zipBytes(scratch, {{"big.bin", noise}}));
  WWWGet w(server.url("/res/big.zip"), storage);
  w.setMaxPackageSize(1000);
  download(w);
  EXPECT_EQ(delegate.outcome(), "error 1");
  EXPECT_FALSE(fs::exists(storage + "big.bin"));
}

TEST_F(PackageDownload, TwoDownloadersIntoOneFolderKeepTheirOwnTemporaryFiles) {
  serve("one.zip", zipBytes(scratch, {{"one.txt", std::string(50000, '1')}}));
  serve("two.zip", zipBytes(scratch, {{"two.txt", std::string(50000, '2')}}));
  RecordingDelegate other;
  WWWGet a(server.url("/res/one.zip"), storage);
  WWWGet b(server.url("/res/two.zip"), storage);
  a.setDelegate(&delegate);
  b.setDelegate(&other);
  // Both transfers are started before a frame is stepped, so they overlap; with a shared temporary
  // file one package could overwrite the other.
  a.update();
  b.update();
  ASSERT_TRUE(frames.stepUntilReal([&] { return !delegate.outcome().empty() && !other.outcome().empty(); }));
  EXPECT_EQ(delegate.outcome(), "success");
  EXPECT_EQ(other.outcome(), "success");
  EXPECT_EQ(readFile(storage + "one.txt"), std::string(50000, '1'));
  EXPECT_EQ(readFile(storage + "two.txt"), std::string(50000, '2'));
}

TEST_F(PackageDownload, DestroyingTheDownloaderStopsItsTransferAndReportsNothing) {
  serve("held.zip", zipBytes(scratch, {{"h.txt", "h"}}));
  server->fault(Match::raw("/res/held.zip"), Fault::neverAnswer());
  {
    WWWGet w(server.url("/res/held.zip"), storage);
    w.setDelegate(&delegate);
    w.update();
    // Waiting for the request to reach the server makes sure the destructor, at the end of this
    // block, interrupts a transfer that has really begun.
    ASSERT_TRUE(server.log().waitFor(devserver::LogQuery::forPath("/res/held.zip"), std::chrono::seconds(5)));
  }
  // The delegate outlives the downloader, so a message still on its way would be delivered in
  // these frames and recorded.
  frames.stepFrames(10);
  EXPECT_TRUE(delegate.events.empty());
}

// Every way the transfer can fail: one outcome with its code, the files already unpacked kept as they were,
// and only this downloader's temporary file beside them. A slow package arrives whole.
TEST_F(PackageDownload, AFailedTransferReportsOnceAndKeepsTheOldFiles) {
  // The unnamed stream is closed at the end of the statement, so "old" is on disk before the first
  // attempt.
  std::ofstream(storage + "top.txt") << "old";
  serve("new.zip", zipBytes(scratch, {{"top.txt", std::string(40000, 'n')}}));
  // One downloader serves the whole loop, which also shows that it can start again after a
  // failure.
  WWWGet w(server.url("/res/new.zip"), storage);
  w.setConnectionTimeout(1);
  for (const auto& c : testing_support::transferFaults()) {
    SCOPED_TRACE(c.name);
    delegate = RecordingDelegate();
    // The fault is used up by one request, so each attempt meets only its own.
    server->fault(Match::raw("/res/new.zip").once(), c.fault);
    download(w);
    const bool whole = c.ends == Ends::Whole;
    EXPECT_EQ(delegate.outcome(), whole ? "success" : c.ends == Ends::Failed ? "error 1" : "error 2");
    // Events less progress reports leaves the number of outcomes: with 3 progress reports and one
    // error, 4 - 3 = 1.
    EXPECT_EQ(delegate.events.size() - static_cast<std::size_t>(delegate.progressCount), 1u) << "one outcome";
    // A whole package replaces "old" and the loop does not write it back, so cases that end whole
    // have to come after the failing ones in transferFaults().
    EXPECT_EQ(readFile(storage + "top.txt"), whole ? std::string(40000, 'n') : "old");
    std::vector<std::string> names = {"top.txt"};
    // The temporary name begins with a dot, which sorts before "top.txt", so it goes to the front
    // to match the sorted listing.
    if (!whole) names.insert(names.begin(), fs::path(w.tempFilePath()).filename());
    EXPECT_EQ(storageNames(), names);
  }
}

TEST_F(PackageDownload, TemporariesAKilledRunLeftAreSweptByTheNextDownload) {
  // Temporary names contain the id of the process that made them. Using the id of a finished
  // process marks the two files below as abandoned.
  const std::string gone = std::to_string(testing_support::finishedProcessId());
  fs::create_directories(storage + "pics");
  // One leftover is a package at the top of storage, the other a half-written file inside pics, so
  // the sweep has to reach subfolders too.
  std::ofstream(storage + ".wwwget.tmp." + gone + ".1.zip") << "half a package";
  std::ofstream(storage + "pics/a.txt.tmp." + gone + ".2") << "half a file";
  serve("good.zip", zipBytes(scratch, {{"pics/a.txt", "hello"}}));
  WWWGet w(server.url("/res/good.zip"), storage);
  download(w);
  EXPECT_EQ(delegate.outcome(), "success");
  EXPECT_EQ(storageNames(), (std::vector<std::string>{"pics", "pics/a.txt"}));
}
