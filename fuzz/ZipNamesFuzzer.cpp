// Downloaded packages: the entry-name checks of the unpacker on any name, and whole archives unpacked into a
// folder that holds protected files. An input starting "PK" is an archive; anything else is one entry name.
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/PackageUnpacker.h"
#include "engine/services/Settings.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kProtected = {engine::Settings::kFileName, "quenrill.db", "package.zip"};
const char kSentinel[] = "kept";

bool touchesProtected(const std::string& name) {
  // The name as the file system reads it ("./a" is "a", "a//b" is "a/b").
  const std::string n = fs::path(name).lexically_normal().string();
  for (const std::string& p : kProtected) {
    if (n.compare(0, p.size(), p) != 0) continue;
    if (n.size() == p.size() || n[p.size()] == '.' || n[p.size()] == '-' || n[p.size()] == '/') return true;
  }
  return false;
}

void checkName(const std::string& name) {
  if (!engine::PackageUnpacker::acceptableName(name, kProtected)) return;
  fuzzing::require(!name.empty() && name.size() <= engine::PackageUnpacker::kMaxNameBytes && name[0] != '/');
  fuzzing::require(name.find('\\') == std::string::npos && name.find('\0') == std::string::npos);
  fuzzing::require(("/" + name + "/").find("/../") == std::string::npos);
  fuzzing::require(!touchesProtected(name));
}

std::string rootDir() { return fuzzing::scratchDir() + "storage/"; }

void resetRoot() {
  fs::remove_all(rootDir());
  fs::create_directories(rootDir());
  for (const std::string& p : {kProtected[0], kProtected[1]}) fuzzing::writeFile(rootDir() + p, kSentinel);
}

void checkArchive(const std::string& bytes) {
  const std::string zip = fuzzing::scratchDir() + "package.zip";
  if (!fuzzing::writeFile(zip, bytes)) return;
  resetRoot();
  std::atomic<bool> stop{false};
  engine::PackageUnpacker unpacker(rootDir(), kProtected);
  unpacker.unpack(zip, stop);
  // Protected files are as they were and nothing appeared beside the storage folder.
  for (const std::string& p : {kProtected[0], kProtected[1]}) {
    std::string content;
    fuzzing::require(fuzzing::readFile(rootDir() + p, content) && content == kSentinel);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(fuzzing::scratchDir())) {
    const std::string name = entry.path().filename().string();
    fuzzing::require(name == "storage" || name == "package.zip");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzzing::text(data, size);
  if (bytes.compare(0, 2, "PK") == 0) {
    checkArchive(bytes);
  } else {
    checkName(bytes);
  }
  return 0;
}
