// Every hero layout the demo tables name ships in the layout folder with a `HeroObject` root, so no battle of the
// demo world meets a missing hero.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <fstream>
#include <set>
#include <string>

namespace {

Json::Value readJson(const std::string& path) {
  std::ifstream in(path);
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::string errors;
  EXPECT_TRUE(in && Json::parseFromStream(builder, in, &value, &errors)) << path << ": " << errors;
  return value;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(HeroLayouts, EveryAnimationNameOfTheDemoTablesHasAHeroLayout) {
  const std::string root = VALEMOOR_SOURCE_DIR;
  std::set<std::string> names;
  for (const char* table : {"skin", "npc"}) {
    Json::Value rows = readJson(root + "/devserver/data/package/" + table + ".json");
    ASSERT_TRUE(rows.isArray()) << table;
    for (const Json::Value& row : rows)
      for (const std::string& key : row.getMemberNames())
        if (endsWith(key, "animationName") && row[key].isString() && !row[key].asString().empty())
          names.insert(row[key].asString());
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    Json::Value layout = readJson(root + "/Resources/CCBPublish/CCB/" + name + ".ccbi");
    EXPECT_EQ(layout["root"]["class"].asString(), "HeroObject") << name;
  }
}
