/*
 * Builds RobPlayer from JSON text and checks its getters, including the neutral values for a
 * missing or unfit record. Names and icon files are derived from several members, so their cases
 * spell out the combinations.
 */
#include "data/RobPlayer.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>
#include <vector>

namespace {

RobPlayer record(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
  return RobPlayer(v);
}

}  // namespace

TEST(RobPlayerTest, ANullRecordGivesNeutralValues) {
  RobPlayer none;
  EXPECT_EQ(none.getRoleName(), "");
  EXPECT_EQ(none.getLevel(), 0);
  EXPECT_EQ(none.getRoleId(), 0);
  EXPECT_EQ(none.getServerId(), 0);
  EXPECT_EQ(none.getArenaRank(), 0);
  EXPECT_TRUE(none.getIconNames().empty());
  EXPECT_TRUE(none.getRarities().empty());
  EXPECT_EQ(record("[1, 2]").getRoleName(), "");
}

// A non-zero serverId is put before the name, even an empty one, hence "12区 " with its trailing
// space. Members of the wrong type count as absent.
TEST(RobPlayerTest, PlayersOfAnotherZoneCarryTheirZoneInTheName) {
  struct Case {
    const char* json;
    const char* name;
  } cases[] = {
      {R"({"roleName": "Bob"})", "Bob"},
      {R"({"roleName": "Bob", "serverId": 0})", "Bob"},
      {R"({"roleName": "Bob", "serverId": 3})", "3区 Bob"},
      {R"({"serverId": 12})", "12区 "},
      {R"({"roleName": 7, "serverId": "3"})", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.json).getRoleName(), c.name) << c.json;
}

TEST(RobPlayerTest, NumbersOfTheRecord) {
  RobPlayer p = record(R"({"roleId": 42, "level": 17, "serverId": 2, "arenaRank": 9})");
  EXPECT_EQ(p.getRoleId(), 42);
  EXPECT_EQ(p.getLevel(), 17);
  EXPECT_EQ(p.getServerId(), 2);
  EXPECT_EQ(p.getArenaRank(), 9);
}

TEST(RobPlayerTest, IconsFollowTheSortedKeysAndShortNamesStayWhole) {
  // The sorted keys are "ann/../x", "kyrie01" and "lux". The first gives an empty icon name but
  // keeps its place, so both lists still match by index.
  RobPlayer p = record(R"({"cards": {"lux": 1, "kyrie01": 3, "ann/../x": 2}})");
  EXPECT_EQ(p.getIconNames(), (std::vector<std::string>{"", "Icon_kyrie.png", "Icon_lux.png"}))
      << "a name that is not plain becomes a missing asset";
  EXPECT_EQ(p.getRarities(), (std::vector<int>{2, 3, 1}));
}
