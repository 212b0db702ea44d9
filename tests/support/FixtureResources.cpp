/*
 * Sets the shared Files service to read from a fixture folder; the settings outlive this object,
 * which only remembers the root.
 */
#include "tests/support/FixtureResources.h"

#include "engine/services/Files.h"
#include "tests/support/TempDirs.h"

namespace testing_support {

FixtureResources::FixtureResources(const std::string& folder, const std::vector<std::string>& searchPaths)
    : _root(fixturePath(folder)) {
  engine::Files::shared().setResourceRoot(_root);
  engine::Files::shared().setSearchPaths(searchPaths.empty() ? std::vector<std::string>{""} : searchPaths);
}

}  // namespace testing_support
