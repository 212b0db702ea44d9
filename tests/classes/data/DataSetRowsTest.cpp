/*
 * Checks the raw rows of each data-set file before any link between tables matters. The tests go
 * from the outside in: the shape of the document, the columns of each row and its nested records,
 * and then whether the table readers take every row. Captured warnings count as failures in the
 * reader tests, so a row can't be dropped with only a log line. Localisation has no table of that
 * kind and gets its own test.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "data/Singleton.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/DataSetColumns.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

namespace {

// Puts the separator before every problem but the first, so two problems read "a; b" and none
// gives an empty text.
std::string joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& p : problems) text += (text.empty() ? "" : "; ") + p;
  return text;
}

// Checks the nested records of a row against their own columns.
void expectNestedColumns(const std::string& file, const rapidjson::Value& row) {
  auto check = [&](const char* member, const std::string& columns) {
    auto list = row.FindMember(member);
    // A member that is missing or no array is left to the column check of the row itself.
    if (list == row.MemberEnd() || !list->value.IsArray()) return;
    for (const auto& element : list->value.GetArray()) {
      auto problems = columnProblems(columns, element);
      EXPECT_TRUE(problems.empty()) << file << " " << member << ": " << joined(problems);
      // Fates go one level deeper: each may hold a list of actives with columns of their own. The
      // name is wrapped in a string so that the text is compared and not the pointer.
      if (std::string(member) == "fates") {
        auto actives = element.FindMember("actives");
        if (actives == element.MemberEnd() || !actives->value.IsArray()) continue;
        for (const auto& a : actives->value.GetArray()) {
          auto inner = columnProblems("cardId:i type:i param:i", a);
          EXPECT_TRUE(inner.empty()) << file << " actives: " << joined(inner);
        }
      }
    }
  };
  if (file == "fate.json") check("fates", "actives:r type:d effect:s par:s index:i");
  if (file == "card_evo.json") check("materials", "id:i level:i");
}

}  // namespace

TEST(DataSetRows, EveryFileParsesWithTheShapeTheLoaderExpects) {
  for (const DataSetFile& file : dataSetFiles()) {
    rapidjson::Document doc = rapidDataSet(file.name);
    bool array = file.shape == Shape::Rows;
    EXPECT_EQ(doc.IsArray(), array) << file.name;
    EXPECT_EQ(doc.IsObject(), !array) << file.name;
    std::size_t rows = 0;
    forEachRow(doc, file.shape, [&](const rapidjson::Value& row) {
      ++rows;
      EXPECT_TRUE(row.IsObject()) << file.name;
    });
    // An empty file has the right shape too, so at least one row is required.
    EXPECT_GT(rows, 0u) << file.name;
  }
}

TEST(DataSetRows, EveryRowCarriesTheColumnsItsReaderReadsWithTheirKinds) {
  for (const DataSetFile& file : dataSetFiles()) {
    std::string columns = columnsOf(file.name);
    rapidjson::Document doc = rapidDataSet(file.name);
    int index = 0;
    forEachRow(doc, file.shape, [&](const rapidjson::Value& row) {
      auto problems = columnProblems(columns, row);
      EXPECT_TRUE(problems.empty()) << file.name << " row " << index << ": " << joined(problems);
      expectNestedColumns(file.name, row);
      ++index;
    });
  }
}

TEST(DataSetRows, EveryTableRowIsAcceptedByItsReaderAndStoredOnce) {
  for (const DataSetTable& table : dataSetTables()) {
    // A new capture for every table keeps the warnings of one from being counted against the next.
    testing_support::LogCapture log;
    TableLoad load = table.load();
    EXPECT_GT(load.elements, 0u) << table.file;
    // Both counts must match the elements in the file. If ten rows are accepted but two share an
    // id, only nine are stored and the second check fails.
    EXPECT_EQ(load.accepted, load.elements) << table.file;
    EXPECT_EQ(load.stored, load.elements) << table.file << ": an id repeats";
    EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 0) << table.file << "\n" << log.dump();
  }
}

TEST(DataSetRows, EveryLocalisationRowIsTakenUnderADistinctKey) {
  testing_support::LogCapture log;
  rapidjson::Document doc = rapidDataSet("localization.json");
  L10NPrototype* texts = Singleton<L10NPrototype>::getSingleton();
  texts->loadFromJson(doc);
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 0) << log.dump();
  std::set<std::string> keys;
  forEachRow(doc, Shape::ObjectOfRows, [&](const rapidjson::Value& row) {
    std::string key = readJsonValue("stringId", row, std::string());
    EXPECT_TRUE(keys.insert(key).second) << "repeated key " << key;
    // Reading each text back by its key shows that the row was stored under that key with its own
    // text.
    EXPECT_EQ(texts->getString(key), readJsonValue("zh", row, std::string())) << key;
  });
}
