#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DBTableBase.h"

namespace data_testing {

// What reading one table file of the data set gave: row elements in the file, rows the row reader
// accepted, rows stored in the table (fewer when an id repeats).
struct TableLoad {
  std::size_t elements = 0;
  std::size_t accepted = 0;
  std::size_t stored = 0;
};

// One table file with the reading the loader does for it (the row type's reader, row by row, in file
// order, into an emptied table).
struct DataSetTable {
  std::string file;
  std::function<TableLoad()> load;
  std::function<std::size_t()> size;  // rows in the table now
};

// Every table file of the set (all files of the loader but the localisation, the world parameters and
// the role base, which are not tables of rows).
const std::vector<DataSetTable>& dataSetTables();

// Fills every table, the localisation and the world parameters from the set.
void loadDataSet();

// A test that starts with the whole set loaded.
class LoadedDataSet : public testing::Test {
 protected:
  void SetUp() override { loadDataSet(); }
};

// Reference checks on the filled tables, each failure naming what is missing.
template <class Row>
testing::AssertionResult hasRow(int id) {
  if (DBTableBase<Row, int>::has(id)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no row " << id;
}
testing::AssertionResult hasText(const std::string& key);
// An id of any item-like kind (items, pieces, recipes, equipment, heroes, NPCs, skins) with its row.
testing::AssertionResult isGenericItem(int id);
// A hero type: some hero id divided by 100 gives it.
bool isHeroType(int type);
// A date text of the activity and boss tables ("%Y-%m-%d-%H:%M:%S"), or a time of day "h:m:s".
bool isDateText(const std::string& text);
bool isTimeOfDay(const std::string& text);
// One way of a handbook page to get its hero or piece: way 1 names the text "<textPrefix><value>", ways 2
// and 3 a map.
void expectDropWay(const std::string& textPrefix, int way, int value, const std::string& page);
// A map row of a special world-map entry's region (above 1000): it is never played, only its "pre_level"
// opens the entry.
inline bool isEntryGateMap(int map) { return map / 100 > 1000; }

}  // namespace data_testing
