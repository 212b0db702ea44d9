#pragma once

#include <string>

// Unpacks a zip file into a folder. Entry names are checked first: an absolute name, a ".." component,
// a backslash, a name over 511 bytes or one that would land on the archive itself fails the whole
// unpacking and is never written.
class ZipUnpacker {
 public:
  static constexpr std::size_t kMaxNameBytes = 511;
  static constexpr std::size_t kChunkBytes = 8192;

  // folder ends in "/"; false on the first failure (what was written before it stays).
  static bool unpack(const std::string& zipPath, const std::string& folder);
  static bool isSafeEntryName(const std::string& name);
};
