#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// The parser the table loader reads a file with.
enum class Parser { RapidJson, JsonCpp };

struct StagedFile {
  std::string path;
  Parser parser;
};

struct ScaledDataSet {
  std::vector<StagedFile> files;  // every file the table loader reads
  std::size_t bytes = 0;          // their total size
  int copies = 0;                 // each table holds this many copies of the demo rows
};

// Writes the demo world's static data into dir as the client keeps it (zone 1's charts as "<chart>_1.json"), each
// table grown by copies of its rows under fresh ids, so that the whole set holds about targetBytes.
ScaledDataSet stageScaledDataSet(const std::string& dir, std::size_t targetBytes);

}  // namespace bench
