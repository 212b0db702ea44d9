/*
 * Makes and removes the benchmarks' temporary folders, and locates and reads files of the source
 * tree.
 */
#include "bench/support/BenchDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace bench {

BenchDir::BenchDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "valemoor-bench-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it gets the string's own buffer.
  char* made = mkdtemp(tmpl.data());
  _path = (made ? std::string(made) : tmpl) + "/";
}

BenchDir::~BenchDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string sourceRoot() { return std::string(VALEMOOR_SOURCE_DIR) + "/"; }

}  // namespace bench
