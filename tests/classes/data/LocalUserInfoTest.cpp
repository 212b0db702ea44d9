/*
 * Checks how the last zone and the list of visited zones move between the shared object and two
 * stored settings. Choosing a zone updates the object, save writes both settings, and the first
 * use reads them back, turning older lists of records into plain ids.
 */
#include "data/LocalUserInfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/services/Settings.h"
#include "tests/support/TempDirs.h"

using testing_support::TempWritableDir;

namespace {

std::vector<int> zoneIds() {
  std::vector<int> ids;
  // asInt drops the fraction, so a stored 3.5 shows up as 3.
  for (const Json::Value& id : LocalUserInfo::shared().loginZoneIDs) ids.push_back(id.asInt());
  return ids;
}

}  // namespace

TEST(LocalUserInfo, RemembersEachZoneOnceAndSavesBothSettings) {
  TempWritableDir dir;
  LocalUserInfo& info = LocalUserInfo::shared();
  EXPECT_EQ(info.lastLoginZoneID, 0);
  info.setLastLoginZoneID(3);
  info.setLastLoginZoneID(5);
  info.setLastLoginZoneID(3);
  EXPECT_EQ(info.lastLoginZoneID, 3);
  // Zones 3, 5 and 3 again leave two entries, since the repeat adds none.
  EXPECT_EQ(zoneIds(), (std::vector<int>{3, 5}));
  info.save();
  engine::Settings::shared().reloadFromDisk();  // what a restart reads
  EXPECT_EQ(engine::Settings::shared().getInt("LastLoginServerID"), 3);
  EXPECT_EQ(engine::Settings::shared().getString("LastLoginServerIDList"), "[3,5]");
}

// The stored list as the first use finds it, what it loads and what the setting then holds.
struct StoredZones {
  const char* name;
  const char* stored;
  std::vector<int> loaded;
  const char* storedAfter;
};

// Makes gtest print the case name in place of the struct's raw bytes.
void PrintTo(const StoredZones& zones, std::ostream* os) { *os << zones.name; }

class LocalUserInfoFirstUse : public ::testing::TestWithParam<StoredZones> {};

TEST_P(LocalUserInfoFirstUse, LoadsTheStoredZones) {
  TempWritableDir dir;
  // Both settings must be in place before shared() is first called, since that is when they are
  // read.
  engine::Settings::shared().setInt("LastLoginServerID", 15);
  engine::Settings::shared().setString("LastLoginServerIDList", GetParam().stored);
  EXPECT_EQ(LocalUserInfo::shared().lastLoginZoneID, 15);
  EXPECT_EQ(zoneIds(), GetParam().loaded);
  EXPECT_EQ(engine::Settings::shared().getString("LastLoginServerIDList"), GetParam().storedAfter);
}

// The table below holds only a c_str() pointer into this string, so it needs a named object that
// lives as long as the cases, and it must be defined first to be initialised first.
const std::string kNestedPastTheReaderLimit = std::string(5000, '[');

// storedAfter shows when loading rewrites the setting: lists with old records become lists of ids,
// while unreadable text and a list that merely lost an element, such as the one with "2", stay as
// they were stored.
const StoredZones kStoredZones[] = {
    {"Ints", "[2,4]", {2, 4}, "[2,4]"},
    {"OldZoneRecordsBecomeTheirIds", R"([{"iD":1,"gameserver":"12"},{"iD":2,"gameserver":"15"}])", {12, 15}, "[12,15]"},
    {"OldRecordsWithoutAZoneTextAreDropped", R"([{"iD":1,"gameserver":"12"},{"iD":2},7])", {12}, "[12]"},
    {"NothingStored", "", {}, ""},
    {"NotJson", "[2,", {}, "[2,"},
    {"NotAList", R"({"iD":1})", {}, R"({"iD":1})"},
    {"ElementsThatAreNotNumbersAreDropped", R"([1,"2",3.5,4])", {1, 3, 4}, R"([1,"2",3.5,4])"},
    {"NestedPastTheReaderLimit", kNestedPastTheReaderLimit.c_str(), {}, kNestedPastTheReaderLimit.c_str()},
};

INSTANTIATE_TEST_SUITE_P(Stored, LocalUserInfoFirstUse, ::testing::ValuesIn(kStoredZones),
                         [](const auto& info) { return std::string(info.param.name); });
