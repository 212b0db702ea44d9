#pragma once

#include <json/value.h>

#include <vector>

#include "engine/layout/LayoutSpec.h"

namespace engine {

class LayoutIssues;

// Reads the "timelines" of a layout file; broken timelines, tracks, keys and calls are warned about and left out.
class TimelineSpecParser {
 public:
  // root: the file's node tree, whose ids the tracks name.
  static std::vector<TimelineSpec> parse(const Json::Value& top, const NodeSpec& root, LayoutIssues& issues);
};

}  // namespace engine
