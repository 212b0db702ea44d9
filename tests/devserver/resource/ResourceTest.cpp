/*
 * Fetches the resource package and its version text from a loopback server over HTTP and checks
 * them against each other, the fixture folder and the builder's entries. A package body goes
 * through entriesOf, which unpacks the archive with minizip, while sha256Prefix computes the
 * version text expected for the same bytes. Worlds come from the fixture folder or from a
 * WorldBuilder, and each server is local to its test, so switches and faults set in one do not
 * reach the next.
 */
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/ScratchDir.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <openssl/evp.h>

#include <fstream>
#include <string>
#include <vector>

using devserver::World;
using devserver::WorldBuilder;
using devserver_test::HttpProbe;
using devserver_test::ScratchDir;
using testing_support::LoopbackServer;

namespace {

struct Entry {
  std::string name;
  std::string content;
  tm_unz date;
  unsigned long method;
};

// The entries of a zip archive in archive order; none when it does not open.
std::vector<Entry> entriesOf(const std::string& archive) {
  // minizip opens archives by path, so the downloaded bytes are first written to a scratch file.
  // The temporary stream closes at the end of its statement, which puts the whole archive on disk
  // before it is opened.
  ScratchDir dir;
  auto file = dir.path() / "package.zip";
  std::ofstream(file, std::ios::binary) << archive;
  std::vector<Entry> entries;
  unzFile zip = unzOpen64(file.c_str());
  if (!zip) return entries;
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info64 info;
    char name[512];
    unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
    // The content string is made at its full uncompressed size first, because the read below fills
    // that buffer in place.
    Entry e{name, std::string(info.uncompressed_size, '\0'), info.tmu_date, info.compression_method};
    unzOpenCurrentFile(zip);
    unzReadCurrentFile(zip, e.content.data(), unsigned(e.content.size()));
    unzCloseCurrentFile(zip);
    entries.push_back(e);
  }
  unzClose(zip);
  return entries;
}

// Lowercase hex of the first six digest bytes, so the result is 12 characters long; "%02x" keeps a
// leading zero, as in 0x0a giving "0a".
std::string sha256Prefix(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr);
  char hex[3];
  std::string out;
  for (unsigned i = 0; i < 6; ++i) {
    std::snprintf(hex, sizeof(hex), "%02x", digest[i]);
    out += hex;
  }
  return out;
}

}  // namespace

TEST(Resources, VersionFileNamesTheDigestOfThePackage) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  auto version = HttpProbe::get(server.url("/res/version.txt"));
  auto package = HttpProbe::get(server.url("/res/package.zip"));
  EXPECT_EQ(version.status, 200);
  EXPECT_EQ(version.header("content-type").value_or(""), "text/plain");
  EXPECT_EQ(package.status, 200);
  EXPECT_EQ(package.header("content-type").value_or(""), "application/zip");
  // The digest is taken over the archive as served, so any changed byte in the package has to
  // change the version text too.
  EXPECT_EQ(version.body, sha256Prefix(package.body) + "\n");
}

TEST(Resources, PackageHoldsTheDataFolderSortedWithFixedTimes) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  auto entries = entriesOf(HttpProbe::get(server.url("/res/package.zip")).body);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // Names are ordered by their whole path: "landingaddup.json" comes before
  // "lang/localization.json" because 'd' sorts before 'g' at the fourth letter.
  std::vector<std::string> expected = {
      "card.json",      "item.json",          "landingaddup.json", "lang/localization.json",
      "role_base.json", "system_notice.json", "task.json",         "vipTask.json"};
  EXPECT_EQ(names, expected);
  for (const auto& e : entries) {
    EXPECT_EQ(e.method, unsigned(Z_DEFLATED)) << e.name;
    EXPECT_EQ(e.date.tm_year, 2014u) << e.name;
    EXPECT_EQ(e.date.tm_mday, 1u) << e.name;
  }
  std::ifstream in(std::string(VALEMOOR_FIXTURES_DIR) + "/devserver/world/package/role_base.json", std::ios::binary);
  std::string onDisk((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(entries[4].content, onDisk);
}

// Two separately started servers must agree byte for byte, which a build time stored in the zip
// entries would break.
TEST(Resources, TheSameContentGivesTheSameBytes) {
  LoopbackServer one(LoopbackServer::fixtureOptions("world"));
  LoopbackServer two(LoopbackServer::fixtureOptions("world"));
  EXPECT_EQ(HttpProbe::get(one.url("/res/package.zip")).body, HttpProbe::get(two.url("/res/package.zip")).body);
}

TEST(Resources, BuilderEntriesAndSwitches) {
  WorldBuilder builder;
  builder.packageFile("../evil", "x").packageFile("/abs", "y").packageFile("ok.json", "[]");
  LoopbackServer server(LoopbackServer::builderOptions(builder));
  std::string package = HttpProbe::get(server.url("/res/package.zip")).body;
  std::vector<std::string> names;
  for (const auto& e : entriesOf(package)) names.push_back(e.name);
  // Entry names come through as the builder got them. They are only compared as strings here; no
  // file is written under them.
  EXPECT_EQ(names, (std::vector<std::string>{"../evil", "/abs", "ok.json"}));
  server->run([](World& w) { w.switches().versionText = "0000000000aa"; });
  EXPECT_EQ(HttpProbe::get(server.url("/res/version.txt")).body, "0000000000aa\n");
  EXPECT_EQ(HttpProbe::get(server.url("/res/package.zip")).body, package) << "a new version, the same package";

  WorldBuilder cut;
  // A zip keeps its directory at the end, so a cut archive does not open and entriesOf returns no
  // entries.
  cut.packageFile("ok.json", std::string(4000, 'a')).truncatedPackage();
  LoopbackServer truncated(LoopbackServer::builderOptions(cut));
  EXPECT_TRUE(entriesOf(HttpProbe::get(truncated.url("/res/package.zip")).body).empty());
}

TEST(Resources, FaultsApplyToTheResourcePaths) {
  LoopbackServer server(LoopbackServer::fixtureOptions("world"));
  // The fault is spent by the first matching request: that one gets 404 and the next gets the real
  // package.
  server->fault(devserver::Match::raw("/res/package.zip").once(), devserver::Fault::status(404));
  EXPECT_EQ(HttpProbe::get(server.url("/res/package.zip")).status, 404);
  EXPECT_EQ(HttpProbe::get(server.url("/res/package.zip")).status, 200);
}
