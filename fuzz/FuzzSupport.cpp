/*
 * Gives the fuzz targets a log switch, whole-file reads and writes, and one scratch folder per
 * process, whose removal is registered when the folder is made.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace fuzzing {

namespace {

void removeScratch() {
  // The error code overload keeps a failed removal from throwing out of an exit handler, which
  // would end the process through std::terminate.
  std::error_code ignored;
  std::filesystem::remove_all(scratchDir(), ignored);
}

}  // namespace

void quietLogs() {
  const char* keep = std::getenv("VALEMOOR_FUZZ_LOG");
  engine::Log::setStderrEnabled(keep && std::string(keep) == "1");
}

const std::string& scratchDir() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string* dir = [] {
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/valemoor-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit(removeScratch);
    return new std::string(pattern + "/");
  }();
  return *dir;
}

std::string fixturePath(const std::string& relative) { return std::string(VALEMOOR_FIXTURES_DIR) + "/" + relative; }

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // An empty file inserts nothing and sets failbit on s, which is not tested, so it still gives
  // true and an empty out.
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace fuzzing
