/*
 * Writes small data folders to disk and starts a server on each to see whether the world loads.
 * Every case begins with the same good folder and changes it through overrides, so a failure to
 * load comes from the changed entry. Bad folders have to make the server's constructor throw an
 * error whose text names the culprit, while a folder without server.json is accepted and simply
 * holds no world.
 */
#include "devserver/Server.h"
#include "tests/devserver/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <stdexcept>

using devserver_test::ScratchDir;

namespace {

// A small data folder; each case overrides one file ("" removes it).
const std::map<std::string, std::string> kGoodFolder = {
    {"server.json", R"({"gameId": 1001, "clientIds": [1]})"},
    {"zones.json", R"([{"gameserver": "1", "serverIdName": "S1", "serverName": "A", "status": 5}])"},
    {"players/new.json", R"({"role": {"level": 1}})"},
    {"zonetables/1/versions.json", R"({"r_mall": "1"})"},
    {"zonetables/1/r_mall.json", "[]"},
};

// The file map is taken by value, so the overrides change a copy and the shared good folder stays
// intact for the next case. An override replaces a file of the same name or adds a new one.
void writeFolder(const std::filesystem::path& root, std::map<std::string, std::string> files,
                 const std::map<std::string, std::string>& overrides) {
  for (const auto& [name, text] : overrides) files[name] = text;
  for (const auto& [name, text] : files) {
    if (text.empty()) continue;
    // ofstream does not create folders, so the parents of nested names such as
    // zonetables/1/versions.json have to exist first.
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << text;
  }
}

// One folder that must not load. The mentioned text can be a file, a key or a chart, whichever
// helps to find the mistake.
struct LoadCase {
  const char* name;
  std::map<std::string, std::string> overrides;
  const char* mentions;  // a part of the error text
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Charts and versions.json have to match in both directions: r_boss has a file but no version, and
// r_gone has a version but no file.
const LoadCase kBadFolders[] = {
    {"ServerNotJson", {{"server.json", "{"}}, "server.json"},
    {"GameIdNotAnInteger", {{"server.json", R"({"gameId": "1001"})"}}, "gameId"},
    {"NoZones", {{"zones.json", "[]"}}, "zones.json"},
    {"ZoneIdNotDecimal",
     {{"zones.json", R"([{"gameserver": "x1", "serverIdName": "S", "serverName": "A"}])"}},
     "gameserver"},
    {"ZoneOnItsOwnListener",
     {{"zones.json", R"([{"gameserver": "1", "serverIdName": "S", "serverName": "A", "ownListener": true}])"}},
     "own listener"},
    {"NoTemplate", {{"players/new.json", ""}}, "new.json"},
    {"TemplateOfTheWrongShape", {{"players/new.json", R"({"role": {"gold": "a lot"}})"}}, "gold"},
    {"ChartNameOutsideTheAlphabet", {{"zonetables/1/r-mall.json", "[]"}}, "chart name"},
    {"ChartWithoutVersion", {{"zonetables/1/r_boss.json", "[]"}}, "r_boss"},
    {"VersionWithoutChart", {{"zonetables/1/versions.json", R"({"r_mall": "1", "r_gone": "2"})"}}, "r_gone"},
    {"AccountsOfTheWrongShape", {{"accounts.json", R"({"channel": [{"uid": 5}]})"}}, "accounts.json"},
    {"PackageNameOutsideTheAlphabet", {{"package/bad name.json", "[]"}}, "package"},
};

class BadDataFolder : public testing::TestWithParam<LoadCase> {};

}  // namespace

TEST_P(BadDataFolder, FailsToLoadNamingTheFile) {
  ScratchDir dir;
  writeFolder(dir.path(), kGoodFolder, GetParam().overrides);
  devserver::ServerOptions options;
  options.dataDir = dir.path();
  // Loading happens in the constructor, so the failure line is reached only if nothing was thrown.
  // An exception of another type is not caught here and fails the test too.
  try {
    devserver::Server server(options);
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, BadDataFolder, testing::ValuesIn(kBadFolders),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(WorldLoader, AGoodFolderLoadsAndAFolderWithoutServerJsonHoldsNoWorld) {
  ScratchDir dir;
  // The good folder goes one level down, so the scratch directory itself has no server.json and
  // serves as the second case.
  writeFolder(dir.path() / "world", kGoodFolder, {});
  devserver::ServerOptions options;
  options.dataDir = dir.path() / "world";
  devserver::Server server(options);
  EXPECT_TRUE(server.hasWorld());
  // The count is returned out of run, so no reference into the world is kept after the call.
  EXPECT_EQ(server.run([](devserver::World& w) { return w.zone(1).charts.count("r_mall"); }), 1u);
  devserver::ServerOptions plain;
  plain.dataDir = dir.path();
  EXPECT_FALSE(devserver::Server(plain).hasWorld());
}
