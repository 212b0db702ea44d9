#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Points the resource root at a fixture tree under tests/fixtures/<folder>/ and sets the search path
// (relative entries under that root; none given means the root alone).
class FixtureResources {
 public:
  explicit FixtureResources(const std::string& folder, const std::vector<std::string>& searchPaths = {});
  // Ends in "/".
  const std::string& root() const { return _root; }

 private:
  std::string _root;
};

}  // namespace testing_support
