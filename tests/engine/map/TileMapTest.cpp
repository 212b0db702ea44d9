/*
 * Loads map fixtures through TileMap::load and checks the layers, tile properties and objects that
 * result, or the null and the single error line that a bad file gives. One set of expectations is
 * run for four encodings of the tile data, so the decoding paths must agree tile for tile. Object
 * positions are also put through the formula that turns them into tile coordinates. MapProperties
 * is tested without a map, for how stored text converts to numbers.
 */
#include "engine/map/TileMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FixtureResources.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::LogCapture;

namespace {

// The fixture's "Path" layer, row by row, flip bits left off.
const std::vector<std::vector<std::uint32_t>> kPath = {
    {1, 2, 0, 0, 0, 0}, {0, 3, 1, 4, 0, 0}, {0, 2, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};

// The parameter completes the file name: "csv" loads Map/Map_csv.tmx.
class TileMapEncodings : public ::testing::TestWithParam<const char*> {
 protected:
  FixtureResources resources{"engine/map"};
  LogCapture log;
};

}  // namespace

TEST_P(TileMapEncodings, EveryEncodingGivesTheSameMap) {
  TileMap* map = TileMap::load(std::string("Map/Map_") + GetParam() + ".tmx");
  ASSERT_NE(map, nullptr) << log.count(LogLevel::Error, "engine");
  EXPECT_EQ(log.count(LogLevel::Error, "engine"), 0);
  EXPECT_EQ(map->orientation(), TileOrientation::Isometric);
  EXPECT_EQ(map->mapSize(), Size(6, 5));
  EXPECT_EQ(map->tileSize(), Size(64, 32));
  // The size is in pixels, columns by tile width and rows by tile height: 6 × 64 = 384 and 5 × 32
  // = 160, for an isometric map too.
  EXPECT_EQ(map->contentSize(), Size(384, 160));

  ASSERT_EQ(map->layers().size(), 2u);
  EXPECT_EQ(map->layers()[0]->name(), "Ground");
  EXPECT_EQ(map->layer("Missing"), nullptr);
  TileLayer* path = map->layer("Path");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->parent(), map);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 6; ++column) EXPECT_EQ(path->gidAt(column, row), kPath[row][column]) << column;
  // One step past each of the four edges reads as 0, the same as an empty cell, so callers may
  // probe neighbours without checking bounds.
  for (auto [column, row] : std::vector<std::pair<int, int>>{{-1, 0}, {6, 0}, {0, -1}, {0, 5}})
    EXPECT_EQ(path->gidAt(column, row), 0u);
  EXPECT_EQ(map->layer("Ground")->gidAt(2, 0), 12u);
  path->setVisible(false);
  EXPECT_FALSE(path->isVisible());

  // Column comes first in gidAt but second in kPath: (1, 1) holds tile 3, (1, 2) tile 2 and (1, 3)
  // tile 4, which has no properties.
  EXPECT_EQ(map->tileProperties(path->gidAt(1, 1)).getString("Direction"), "Right/Down");
  EXPECT_EQ(map->tileProperties(path->gidAt(1, 2)).getString("Direction"), "Down");
  // The top bit marks a flipped tile and is masked off, so this looks up tile 2.
  EXPECT_EQ(map->tileProperties(2u | 0x80000000u).getString("Direction"), "Down") << "flip bits are ignored";
  EXPECT_TRUE(map->tileProperties(path->gidAt(1, 3)).empty());
  EXPECT_EQ(map->tileProperties(12).getString("Kind"), "water") << "the second tileset starts at its first id";
  EXPECT_TRUE(map->tileProperties(10).empty());

  EXPECT_EQ(map->objectGroup("Missing"), nullptr);
  MapObjectGroup* objects = map->objectGroup("Objects");
  ASSERT_NE(objects, nullptr);
  std::vector<std::string> names;
  for (const MapProperties& o : objects->objects()) names.push_back(o.getString("name"));
  EXPECT_EQ(names, (std::vector<std::string>{"Start", "Monster", "End", "Item"}));
  const MapProperties& monster = objects->objects()[1];
  EXPECT_EQ(monster.getString("type"), "Enemy");
  EXPECT_EQ(monster.getInt("x"), 69);
  // Y is turned to count upward from the map's bottom edge to the object's lower edge: 5 × 32 =
  // 160, less 42 and 12, gives 106.
  EXPECT_EQ(monster.getFloat("y"), 160 - 42 - 12) << "rows × tile height − y − height";
  EXPECT_EQ(monster.getInt("width"), 20);
  EXPECT_EQ(monster.getInt("height"), 12);
  EXPECT_EQ(monster.getInt("instanceID"), 7);
  EXPECT_FLOAT_EQ(monster.getFloat("rate"), 0.25f);
  // The property exists, but its text does not parse, so the default comes back just as for a
  // missing one.
  EXPECT_EQ(monster.getInt("name", -1), -1) << "a name is not a number";
  EXPECT_EQ(objects->objects()[0].getFloat("y"), 150);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TileMapEncodings, ::testing::Values("csv", "base64", "zlib", "gzip"));

TEST(TileMap, ListsEveryObjectGroupInFileOrder) {
  FixtureResources resources("engine/map");
  TileMap* map = TileMap::load("Map/Map_groups.tmx");
  ASSERT_NE(map, nullptr);
  std::vector<std::string> groups;
  for (const auto& group : map->objectGroups())
    groups.push_back(group->name() + ":" + std::to_string(group->objects().size()));
  // Groups that share a name are kept apart in the list, while a lookup by name reaches only the
  // first of them.
  EXPECT_EQ(groups, (std::vector<std::string>{"Objects:1", "Doors:2", "Objects:1"}));
  EXPECT_EQ(map->objectGroup("Objects"), map->objectGroups().front().get()) << "by name, the first";
  EXPECT_EQ(map->objectGroup("Doors")->objects()[1].getString("name"), "Exit");
}

// The explore screen's formula: column = x ÷ (tile width ÷ 2), row = rows − y ÷ tile height − 1, truncated.
TEST(TileMap, EachObjectLandsOnItsPathTileByTheGameFormula) {
  FixtureResources resources("engine/map");
  TileMap* map = TileMap::load("Map/Map_csv.tmx");
  ASSERT_NE(map, nullptr);
  // Held as floats so that the divisions below keep their fractions until they are truncated.
  const float tw = map->tileSize().width, th = map->tileSize().height, rows = map->mapSize().height;
  std::vector<std::string> tiles;
  for (const MapProperties& o : map->objectGroup("Objects")->objects()) {
    // For Monster, x is 69 and half a tile is 32, so 2.16 truncates to column 2.
    int column = static_cast<int>(std::trunc(o.getFloat("x") / (tw / 2)));
    // Rows count from the top while y counts from the bottom, hence the subtraction. Monster's y
    // of 106 over 32 truncates to 3, and 5 − 3 − 1 gives row 1.
    int row = static_cast<int>(rows - std::trunc(o.getFloat("y") / th) - 1);
    tiles.push_back(o.getString("name") + " " + std::to_string(column) + "," + std::to_string(row));
    EXPECT_NE(map->layer("Path")->gidAt(column, row), 0u) << o.getString("name");
  }
  EXPECT_EQ(tiles, (std::vector<std::string>{"Start 0,0", "Monster 2,1", "End 3,1", "Item 1,3"}));
}

// Pairs a file below Map/ with a piece of text that its error line must contain.
struct Refusal {
  const char* file;
  const char* why;
};

class TileMapRefusals : public ::testing::TestWithParam<Refusal> {};

// Besides returning null, a refused file must log exactly one error, naming both the file and the
// reason, and no warning.
TEST_P(TileMapRefusals, AMalformedOrMissingFileGivesNullAndOneLogLine) {
  FixtureResources resources("engine/map");
  LogCapture log;
  const Refusal& r = GetParam();
  EXPECT_EQ(TileMap::load(std::string("Map/") + r.file), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error, "engine"), 1);
  EXPECT_EQ(log.count(LogLevel::Warn, "engine"), 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "engine", r.file));
  EXPECT_TRUE(log.contains(LogLevel::Error, "engine", r.why)) << r.why;
}

// The short cases lack one tile of the 6 × 5 map: 29 of 30 in the CSV, and in Base64 116 of 120
// bytes, at four bytes a tile. The last case is a file that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Files, TileMapRefusals,
    ::testing::Values(Refusal{"malformed/TooManyTiles.tmx", "more than 1000000 tiles"},
                      Refusal{"malformed/TooManyLayerTiles.tmx", "layers hold more than 1000000 tiles"},
                      Refusal{"malformed/ShortCsv.tmx", "holds 29 tiles, the layer 30"},
                      Refusal{"malformed/LongCsv.tmx", "more tiles than the layer"},
                      Refusal{"malformed/ShortBase64.tmx", "holds 116 bytes, the layer 120"},
                      Refusal{"malformed/LongGzip.tmx", "does not inflate"},
                      Refusal{"malformed/BadBase64.tmx", "not Base64"},
                      Refusal{"malformed/BadZlib.tmx", "does not inflate"},
                      Refusal{"malformed/Bomb.tmx", "does not inflate"}, Refusal{"malformed/BadXml.tmx", "not XML"},
                      Refusal{"malformed/Hexagonal.tmx", "orientation \"hexagonal\""},
                      Refusal{"Map_9999.tmx", "cannot be read"}));

TEST(MapProperties, ValuesReadInTheAskedTypeOrCountAsAbsent) {
  MapProperties p;
  // Each text is stored under itself as the key, so the lookups below name the value they convert.
  for (const char* v : {"3.9", "-3.9", "abc", "1e20", "nan", "", "7 "}) p.set(v, v);
  // Fractions are cut toward zero, not rounded down: 3.9 gives 3 and -3.9 gives -3.
  EXPECT_EQ(p.getInt("3.9"), 3);
  EXPECT_EQ(p.getInt("-3.9"), -3);
  EXPECT_FLOAT_EQ(p.getFloat("-3.9"), -3.9f);
  // For an int, a number out of range (1e20) and trailing text, even a single space, count as
  // absent too.
  for (const char* absent : {"abc", "1e20", "nan", "", "7 ", "missing"}) EXPECT_EQ(p.getInt(absent, -1), -1) << absent;
  // 1e20 is left out here because it fits in a float; "nan" still counts as absent although float
  // parsers accept it.
  for (const char* absent : {"abc", "nan", "", "missing"}) EXPECT_EQ(p.getFloat(absent, -1), -1) << absent;
  EXPECT_EQ(p.getString("abc"), "abc");
  EXPECT_EQ(p.getString("missing", "d"), "d");
}
