// Every map file of the demo world names exactly the instance ids of its packaged tile map, and its end, which
// the tile map's path leads to from its start.
#include "devserver/src/world/TileMap.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// (object name, instance id) of every object of the tile map that carries one.
std::set<std::pair<std::string, int>> tileMapInstances(const std::string& tmx) {
  std::set<std::pair<std::string, int>> found;
  // Group 1 is the object's name and group 2 the inside of its properties block. The block has to
  // follow the object tag directly, and the lazy match ends at the first closing tag, so one
  // object never takes in the properties of the next.
  static const std::regex object(
      R"re(<object [^>]*name="([A-Za-z_0-9]+)"[^>]*>\s*<properties>([\s\S]*?)</properties>)re");
  static const std::regex instance(R"re(name="instanceID"[^>]*value="(\d+)")re");
  for (auto it = std::sregex_iterator(tmx.begin(), tmx.end(), object); it != std::sregex_iterator(); ++it) {
    std::smatch id;
    // The match results point into this string, so it has to be a named copy that outlives the
    // search.
    std::string props = (*it)[2];
    // An instance id of 0 counts as having none and is left out.
    if (std::regex_search(props, id, instance) && std::stoi(id[1]) != 0) found.emplace((*it)[1], std::stoi(id[1]));
  }
  return found;
}

}  // namespace

TEST(DemoMaps, EveryMapFileMatchesItsTileMap) {
  fs::path maps = fs::path(VALEMOOR_SOURCE_DIR) / "devserver/data/maps";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(maps)) {
    std::string id = entry.path().stem().string();
    Json::Value file;
    std::istringstream in(readText(entry.path()));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &file, nullptr)) << entry.path();
    // The map file's stem is its number, padded to four digits for the tile map: a stem of "7"
    // leads to Map_0007.tmx.
    char name[32];
    std::snprintf(name, sizeof name, "Map_%04d.tmx", std::stoi(id));
    fs::path tmx = fs::path(VALEMOOR_SOURCE_DIR) / "Resources/Map" / name;
    ASSERT_TRUE(fs::exists(tmx)) << tmx;
    // The keys under "objects" are instance ids and "kind" is the object's name, so both sides
    // become the same (name, id) pairs and can be compared as sets, whatever their order.
    std::set<std::pair<std::string, int>> fromFile;
    for (const std::string& key : file["objects"].getMemberNames())
      fromFile.emplace(file["objects"][key]["kind"].asString(), std::stoi(key));
    EXPECT_EQ(fromFile, tileMapInstances(readText(tmx))) << id;
    EXPECT_EQ(file["objects"][std::to_string(file["end"].asInt())]["kind"].asString(), "End") << id;
    ++checked;
  }
  // Without a lower bound, an empty folder would pass with nothing compared.
  EXPECT_GE(checked, 24);
}

TEST(DemoMaps, EveryMapsEndIsWalkedToFromItsStart) {
  fs::path maps = fs::path(VALEMOOR_SOURCE_DIR) / "devserver/data/maps";
  for (const auto& entry : fs::directory_iterator(maps)) {
    const std::string id = entry.path().stem().string();
    Json::Value file;
    std::istringstream in(readText(entry.path()));
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &file, nullptr)) << entry.path();
    char name[32];
    std::snprintf(name, sizeof name, "Map_%04d.tmx", std::stoi(id));
    const auto tiles =
        devserver::world::TileMap::parse(readText(fs::path(VALEMOOR_SOURCE_DIR) / "Resources/Map" / name));
    // 0 means that the tile map has no start, and the walk below needs one.
    ASSERT_NE(tiles.startInstance(), 0) << id;
    // Walks the path graph with a stack. An id is pushed only when it is first inserted into the
    // reached set, so loops and joining branches still let the walk end.
    std::set<int> reached{tiles.startInstance()};
    std::vector<int> open{tiles.startInstance()};
    while (!open.empty()) {
      int at = open.back();
      open.pop_back();
      for (int next : tiles.nextFrom(at))
        if (reached.insert(next).second) open.push_back(next);
    }
    EXPECT_TRUE(reached.count(file["end"].asInt())) << "map " << id;
  }
}
