#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/layout/LayoutSpec.h"

namespace engine {

class LayoutIssues;

// One layout file, parsed and checked: its node tree, timelines and what was wrong with it.
class LayoutDocument {
 public:
  static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
  // Nodes built by one read, included files counted.
  static constexpr std::size_t kMaxNodes = 10000;
  // Files included within files, counted from the file read.
  static constexpr int kMaxIncludeDepth = 8;

  // Never throws. Fatal findings (not JSON, no root, a node without class, too big) leave ok() false.
  static LayoutDocument parse(const std::string& text);

  bool ok() const { return _ok; }
  const std::vector<LayoutIssue>& issues() const { return _issues; }
  const NodeSpec& root() const { return _root; }
  const std::vector<TimelineSpec>& timelines() const { return _timelines; }
  const std::string& autoplay() const { return _autoplay; }
  // Nodes this file builds itself (include nodes not counted).
  std::size_t nodeCount() const { return _nodeCount; }
  // Depth first, in file order.
  void forEachNode(const std::function<void(const NodeSpec&)>& fn) const;

 private:
  bool parseNode(const Json::Value& v, const std::string& path, NodeSpec& out, LayoutIssues& issues);
  void parseFields(const Json::Value& v, const std::string& path, NodeFields& out, LayoutIssues& issues);
  void parseBindings(const Json::Value& v, const std::string& path, NodeSpec& out, LayoutIssues& issues);
  void parseCustom(const Json::Value& v, const std::string& path, NodeSpec& out, LayoutIssues& issues);
  void checkIds(LayoutIssues& issues);

  bool _ok = false;
  std::vector<LayoutIssue> _issues;
  NodeSpec _root;
  std::vector<TimelineSpec> _timelines;
  std::string _autoplay;
  std::size_t _nodeCount = 0;
};

}  // namespace engine
