/*
 * Loads zone lists from JSON and checks the stored list, the choice of the default zone and the
 * search by id. The list is static and a load replaces it whole, so each test loads its own list
 * before asking about it.
 */
#include "data/ZonePrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// Loads the given zones first, so a result depends on that text alone and not on the calls before
// it.
int defaultOf(const char* zones) {
  ZonePrototype::loadFromJsonValue(parseJsonCpp(zones));
  return ZonePrototype::defaultZoneId();
}

}  // namespace

TEST(ZonePrototype, ReadsEveryZoneInOrder) {
  EXPECT_TRUE(ZonePrototype::loadFromJsonValue(jsonCppFixture("server_list.json")));
  const std::vector<ZonePrototype>& zones = ZonePrototype::getZoneList();
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(zones[0].id, 1);
  EXPECT_EQ(zones[0].serverIdName, "S1");
  EXPECT_EQ(zones[0].serverName, "Valley");
  EXPECT_EQ(zones[0].address, "http://127.0.0.1:8001");
  EXPECT_EQ(zones[0].status, 1);
  EXPECT_EQ(zones[2].id, 0);      // no "gameserver"
  EXPECT_EQ(zones[2].status, 0);  // no "status"
  EXPECT_EQ(zones[2].serverName, "");
}

TEST(ZonePrototype, LoadingReplacesTheList) {
  ZonePrototype::loadFromJsonValue(jsonCppFixture("server_list.json"));
  // JSON that is not an array still reports success, but it empties the list instead of keeping
  // the old one.
  EXPECT_TRUE(ZonePrototype::loadFromJsonValue(parseJsonCpp(R"({"not": "a list"})")));
  EXPECT_TRUE(ZonePrototype::getZoneList().empty());
}

TEST(ZonePrototype, ANumericZoneIdCountsAsAbsent) {
  // Both types are swapped here: the id has to be text and the status a number, and neither is
  // converted.
  ZonePrototype::loadFromJsonValue(parseJsonCpp(R"([{"gameserver": 12, "status": "5"}])"));
  EXPECT_EQ(ZonePrototype::getZoneList().at(0).id, 0);
  EXPECT_EQ(ZonePrototype::getZoneList().at(0).status, 0);
}

TEST(ZonePrototype, DefaultZonePrefersStatusFiveThenAPositiveFirstThenStatusFour) {
  // Status 5 wins from the last place. Without it the first zone is taken if its id is above 0,
  // even when a later one has status 4. A first id of 0 lets status 4 decide, giving 2, and with
  // no status 4 either the answer is 0.
  EXPECT_EQ(defaultOf(R"([{"gameserver": "1", "status": 1}, {"gameserver": "2", "status": 4},
                          {"gameserver": "3", "status": 5}])"),
            3);
  EXPECT_EQ(defaultOf(R"([{"gameserver": "1", "status": 1}, {"gameserver": "2", "status": 4}])"), 1);
  EXPECT_EQ(defaultOf(R"([{"gameserver": "0", "status": 1}, {"gameserver": "2", "status": 4}])"), 2);
  EXPECT_EQ(defaultOf(R"([{"gameserver": "0", "status": 1}, {"gameserver": "2", "status": 2}])"), 0);
  EXPECT_EQ(defaultOf("[]"), 0);
}

TEST(ZonePrototype, FindByIdCopiesTheFirstMatch) {
  ZonePrototype::loadFromJsonValue(
      parseJsonCpp(R"([{"gameserver": "4", "serverName": "first"}, {"gameserver": "4", "serverName": "second"}])"));
  ZonePrototype out;
  EXPECT_TRUE(ZonePrototype::findByID(4, out));
  EXPECT_EQ(out.serverName, "first");
  // Marks the result so that the failed search for zone 5 can be seen to leave it alone.
  out.serverName = "untouched";
  EXPECT_FALSE(ZonePrototype::findByID(5, out));
  EXPECT_EQ(out.serverName, "untouched");
}
