/*
 * Checks how a music track is chosen from a JSON table: a list is looked up for the screen
 * entered, the screen left and the region, then one entry is taken by a drawn number. The first
 * test runs both steps together through chosen, and the other two try them apart with absent,
 * mistyped and empty input.
 */
#include "runtime/MusicChoice.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>

namespace {

// Each list holds a single entry, so the draw of 0 in chosen decides nothing. Region 2 holds a
// string in place of a list, which makes the case {0, 2, 2} fall back to the map's default.
Json::Value table() {
  Json::Value v;
  std::string text = R"({
    "onEnterLogin": [{"file_name": "login.mp3"}],
    "onEnterMapUI": [{"file_name": "mapui.mp3"}],
    "onEnterBossUI": [{"file_name": "boss.mp3"}],
    "onEnterPvpBattle": [{"file_name": "pvp.mp3"}],
    "default": [{"file_name": "hub.mp3"}],
    "onEnterMap": {"1": [{"file_name": "map1.mp3"}], "2": "not a list", "default": [{"file_name": "map.mp3"}]},
    "onEnterBattle": {"1": [{"file_name": "battle1.mp3"}], "default": [{"file_name": "battle.mp3"}]}
  })";
  Json::Reader().parse(text, v);
  return v;
}

std::string chosen(const Json::Value& t, int newId, int leftId, int region) {
  const Json::Value* list = MusicChoice::listFor(t, newId, leftId, region);
  return list ? MusicChoice::pick(*list, 0) : std::string("(none)");
}

}  // namespace

// Screen 9 shows why the screen left matters: from screen 0 it takes the battle list of the
// region, from any other tried it takes the PvP list. Screens 2 and 26 have no key of their own
// and get the top-level default.
TEST(MusicChoice, ListByScreenRegionAndScreenLeft) {
  Json::Value t = table();
  struct Case {
    int newId, leftId, region;
    const char* file;
  } cases[] = {
      {0, 2, 1, "map1.mp3"},  {0, 2, 5, "map.mp3"},   {0, 2, 2, "map.mp3"},     {1, 2, 1, "login.mp3"},
      {3, 2, 1, "mapui.mp3"}, {4, 2, 1, "mapui.mp3"}, {9, 0, 1, "battle1.mp3"}, {9, 0, 7, "battle.mp3"},
      {9, 2, 1, "pvp.mp3"},   {9, 8, 1, "pvp.mp3"},   {31, 2, 1, "boss.mp3"},   {32, 2, 1, "boss.mp3"},
      {2, 9, 1, "hub.mp3"},   {26, 2, 1, "hub.mp3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chosen(t, c.newId, c.leftId, c.region), c.file)
        << c.newId << " from " << c.leftId << " region " << c.region;
}

TEST(MusicChoice, MissingOrMistypedListsChooseNothing) {
  Json::Value empty;
  EXPECT_EQ(MusicChoice::listFor(empty, 1, 2, 1), nullptr);
  Json::Value t;
  t["onEnterLogin"] = "login.mp3";
  t["onEnterMap"] = Json::Value(Json::arrayValue);
  EXPECT_EQ(MusicChoice::listFor(t, 1, 2, 1), nullptr);
  EXPECT_EQ(MusicChoice::listFor(t, 0, 2, 1), nullptr);
  EXPECT_EQ(MusicChoice::listFor(t, 2, 1, 1), nullptr);
}

// With three entries a draw of 4 gives index 1, and 2147483647 = 3 * 715827882 + 1 gives index 1
// too.
TEST(MusicChoice, PickTakesTheDrawModuloTheLength) {
  Json::Value list(Json::arrayValue);
  for (const char* f : {"a.mp3", "b.mp3", "c.mp3"}) {
    Json::Value e;
    e["file_name"] = f;
    list.append(e);
  }
  EXPECT_EQ(MusicChoice::pick(list, 0), "a.mp3");
  EXPECT_EQ(MusicChoice::pick(list, 4), "b.mp3");
  EXPECT_EQ(MusicChoice::pick(list, 2147483647L), "b.mp3");
  EXPECT_EQ(MusicChoice::pick(Json::Value(Json::arrayValue), 3), "");
  // An entry that is no object, or an object without file_name, yields an empty name.
  Json::Value odd(Json::arrayValue);
  odd.append(7);
  Json::Value noName(Json::objectValue);
  noName["file"] = "x.mp3";
  odd.append(noName);
  EXPECT_EQ(MusicChoice::pick(odd, 0), "");
  EXPECT_EQ(MusicChoice::pick(odd, 1), "");
}
