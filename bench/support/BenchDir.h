#pragma once

#include <string>

namespace bench {

// A fresh folder under the system temporary directory, removed at the end.
class BenchDir {
 public:
  BenchDir();
  ~BenchDir();
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  // Ends in "/".
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// The bytes of a file; empty when it cannot be read.
std::string readFileBytes(const std::string& path);
// The repository's root (where the demo data and Resources/ live), ending in "/".
std::string sourceRoot();

}  // namespace bench
