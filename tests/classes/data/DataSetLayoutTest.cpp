/*
 * Checks the data set as files on disk: which ones exist, where they lie and what they are called.
 * The list from dataSetFiles is the reference, and both the version list and the package folder
 * are compared with it as whole sets, so a file too many fails just like a missing one. The last
 * test stages a copy and looks for the names there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/TempDirs.h"

using namespace data_testing;

TEST(DataSetLayout, TheVersionListNamesTheFiveZoneChartsEachWithItsFile) {
  Json::Value versions = parseJsonCpp(readDataSetText(zoneVersionsPath()));
  ASSERT_TRUE(versions.isObject());
  std::set<std::string> charts;
  for (const DataSetFile& file : dataSetFiles()) {
    if (file.place != Place::Zone) continue;
    charts.insert(chartName(file));
    EXPECT_TRUE(std::filesystem::exists(dataSetPath(file))) << file.name;
  }
  EXPECT_EQ(charts, (std::set<std::string>{"r_worldpar", "r_mall", "r_bossbase", "r_bosswar", "r_activity"}));
  std::set<std::string> listed;
  for (const std::string& chart : versions.getMemberNames()) {
    listed.insert(chart);
    // The server hands these names to the client, which builds file names from them.
    EXPECT_TRUE(std::regex_match(chart, std::regex("[A-Za-z0-9_]{1,64}"))) << chart;
    EXPECT_TRUE(versions[chart].isString()) << chart;
  }
  EXPECT_EQ(listed, charts);
}

TEST(DataSetLayout, ThePackageHoldsTheGlobalTablesAndNothingElse) {
  std::set<std::string> expected;
  for (const DataSetFile& file : dataSetFiles()) {
    if (file.place == Place::Package) expected.insert(file.name);
  }
  // 34 tables, the role base, the system notices and the localisation.
  EXPECT_EQ(expected.size(), 37u);
  std::set<std::string> found;
  // The package folder is taken from the path of one file known to lie in it.
  std::filesystem::path package = std::filesystem::path(dataSetPath(dataSetFile("item.json"))).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(package)) found.insert(entry.path().filename());
  EXPECT_EQ(found, expected);
}

TEST(DataSetLayout, StagingLeavesEveryFileUnderTheNameTheLoaderOpens) {
  testing_support::TempWritableDir dir;
  stageDataSet(dir.path());
  for (const DataSetFile& file : dataSetFiles()) {
    // The path and the name are joined without a separator, so dir.path() has to end with one.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + file.name)) << file.name;
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "r_mall_" + std::to_string(kDataSetZone) + ".json"));
}
