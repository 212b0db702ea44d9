// Static-data files from the resource address. The first line names the file ("card.json"); the rest is
// its content. A first line that names no file picks one by its bytes, so every input reads some table.
#include "fuzz/FuzzSupport.h"
#include "fuzz/RowTables.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  fuzzing::loadFixtureTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzing::text(data, size);
  const std::size_t newline = input.find('\n');
  const std::string name = input.substr(0, newline);
  const std::string content = newline == std::string::npos ? std::string() : input.substr(newline + 1);
  const fuzzing::RowTable* table = fuzzing::rowTable(name);
  if (!table) {
    unsigned sum = 0;
    for (unsigned char c : name) sum += c;
    table = &fuzzing::rowTables()[sum % static_cast<unsigned>(fuzzing::rowTableCount())];
  }
  table->read(content);
  return 0;
}
