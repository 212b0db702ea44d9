#pragma once

#include <string>

// The static-data files as the loader reads them: each file's document parsed the loader's way and its rows
// handed to the row type's reader into its table. Used by the table fuzzer and to give the player fuzzer the
// fixture tables.
namespace fuzzing {

struct RowTable {
  const char* file;  // the loader's file name (per-zone files without their zone number)
  void (*read)(const std::string& text);
};

// Every table, in the loader's order.
const RowTable* rowTables();
int rowTableCount();
// The table of the file name, or null.
const RowTable* rowTable(const std::string& file);

// Fills every table from its fixture file of tests/fixtures/classes/data/.
void loadFixtureTables();

}  // namespace fuzzing
