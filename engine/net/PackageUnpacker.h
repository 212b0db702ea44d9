#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Unpacks a zip archive into a folder. Every entry name is checked before anything is written; files are
// written to a temporary name and renamed, so a failed entry never leaves half a file behind. Worker thread.
class PackageUnpacker {
 public:
  enum class Result { Done, Refused, Broken, WriteFailed, Stopped };

  static constexpr std::size_t kMaxNameBytes = 511;
  // Sum of the unpacked sizes past which the archive counts as broken.
  static constexpr std::uint64_t kMaxUnpackedBytes = 1024ull * 1024 * 1024;

  // root ends in "/"; protectedNames are entry names (and names derived from them) never written.
  PackageUnpacker(std::string root, std::vector<std::string> protectedNames);

  Result unpack(const std::string& zipPath, const std::atomic<bool>& stop);
  // The reason of the last failure, for the log.
  const std::string& failure() const { return _failure; }

  // Relative, no "..", no backslash or NUL, at most kMaxNameBytes, not protected (however spelled: "./a", "a//b").
  static bool acceptableName(const std::string& name, const std::vector<std::string>& protectedNames);

 private:
  Result fail(Result result, const std::string& why);
  Result checkNames(void* zip);
  Result writeEntries(void* zip, const std::atomic<bool>& stop);
  Result writeFile(void* zip, const std::string& name, std::uint64_t* total, const std::atomic<bool>& stop);
  // Creates the folders of a relative path under the root (0755), refusing anything that is not a real folder.
  bool makeFolders(const std::string& relative);

  std::string _root;
  std::vector<std::string> _protected;
  std::string _failure;
};

}  // namespace engine
