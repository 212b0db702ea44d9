#pragma once

#include <string>

namespace testing_support {

// A fresh folder under the system temporary directory, set as the writable path with the settings store
// bound to it (read afresh from there), removed at the end.
class TempWritableDir {
 public:
  TempWritableDir();
  ~TempWritableDir();
  TempWritableDir(const TempWritableDir&) = delete;
  TempWritableDir& operator=(const TempWritableDir&) = delete;
  // Ends in "/".
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// The absolute path of a fixture folder under tests/fixtures/ ("engine/scene" -> ".../tests/fixtures/engine/scene/").
std::string fixturePath(const std::string& relative);

}  // namespace testing_support
