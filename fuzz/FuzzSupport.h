#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// What every fuzz target shares: the input as text, quiet logs, a scratch folder and the fixtures.
namespace fuzzing {

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A property the target checks; its failure is a crash the fuzzer keeps.
inline void require(bool holds) {
  if (!holds) std::abort();
}

// Log lines cost more than most inputs take to read; VALEMOOR_FUZZ_LOG=1 keeps them for a crash hunt.
void quietLogs();

// A folder of this process under the temporary directory, made on first use and removed at exit; ends in "/".
const std::string& scratchDir();

// The absolute path of a file or folder under tests/fixtures/.
std::string fixturePath(const std::string& relative);

// The whole file; false when it cannot be read.
bool readFile(const std::string& path, std::string& out);
// Replaces the file's content; false when it cannot be written.
bool writeFile(const std::string& path, const std::string& bytes);

}  // namespace fuzzing
