#pragma once

#include <string>
#include <vector>

#include "engine/layout/LayoutSpec.h"

namespace engine {

class BuilderRegistry;

// Checks a layout file without building it: everything the reader would refuse or ignore, each finding with the
// path of its node. Properties are checked for the classes the registry knows; other classes' are not.
class LayoutCheck {
 public:
  static std::vector<LayoutIssue> check(const std::string& text, const BuilderRegistry& registry);
};

}  // namespace engine
