// The program's request log file: lines as requests come, appended to an earlier run's, rotated once.
#include "devserver/program/RequestLogFile.h"
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/ScratchDir.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using devserver::LogQuery;
using devserver::program::RequestLogFile;
using devserver_test::HttpProbe;
using devserver_test::ScratchDir;
using testing_support::LoopbackServer;

namespace {

// A file that cannot be opened gives no lines, which the ASSERT_FALSE checks below turn into a
// failure.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Starts with a log and a rotated copy from earlier runs, then sends enough requests to pass a
// small bound. Both files must stay within it, and read one after the other they must hold an
// unbroken run of lines up to the newest request.
TEST(RequestLogFile, RotatesOnceWhenTheFileWouldPassItsBound) {
  ScratchDir dir;
  const auto file = dir.path() / "requests.log";
  std::ofstream(file) << "earlier run\n";
  std::ofstream(dir.path() / "requests.log.1") << "oldest run\n";
  LoopbackServer server;
  devserver_test::addSink(server.server());
  constexpr std::uintmax_t kBound = 400;
  RequestLogFile logFile(server.log(), file, kBound);
  constexpr int kRequests = 12;
  for (int i = 1; i <= kRequests; ++i) HttpProbe::post(server.url("/sink"), "uid=u" + std::to_string(i) + "&n=1");
  // `after` excludes its own number, so after(11) waits for entry 12, the last request.
  ASSERT_TRUE(server.log().waitFor(LogQuery::any().after(kRequests - 1), std::chrono::seconds(5)));
  // Stops the writer before the files are read, so they no longer change under the checks.
  logFile.stop();

  std::vector<std::string> newer = linesOf(file);
  std::vector<std::string> older = linesOf(dir.path() / "requests.log.1");
  EXPECT_LE(std::filesystem::file_size(file), kBound);
  EXPECT_LE(std::filesystem::file_size(dir.path() / "requests.log.1"), kBound);
  ASSERT_FALSE(newer.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(newer.back(), server.log().last(LogQuery::any())->describe());
  EXPECT_NE(older.front(), "oldest run") << "the older copy is replaced";
  // Every line the two files hold follows the one before, with nothing lost between them.
  std::vector<std::string> all = older;
  // The rotated file holds the earlier lines, so it goes first.
  all.insert(all.end(), newer.begin(), newer.end());
  // This line is still there if the file was rotated just once, and it has no request number to
  // check.
  if (all.front() == "earlier run") all.erase(all.begin());
  // Also keeps the unsigned subtraction below from wrapping.
  ASSERT_LE(all.size(), static_cast<std::size_t>(kRequests));
  // Nine lines, for example, give 12 - 9 + 1 = 4, so they must be numbered #4 to #12.
  std::uint64_t first = kRequests - all.size() + 1;
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i].rfind("#" + std::to_string(first + i) + " ", 0), 0u) << all[i];
}
