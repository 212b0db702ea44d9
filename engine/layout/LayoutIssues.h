#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/layout/LayoutSpec.h"
#include "engine/layout/LayoutValues.h"

namespace engine {

// Collects the findings of one parse and reads the small shared shapes (binding targets, typed fields).
class LayoutIssues {
 public:
  void fatal(const std::string& path, const std::string& text) { _issues.push_back({true, path, text}); }
  void warn(const std::string& path, const std::string& text) { _issues.push_back({false, path, text}); }
  bool hasFatal() const;
  std::vector<LayoutIssue> take() { return std::move(_issues); }

  // "root" (also when absent) or "owner"; anything else is warned about and gives nothing.
  std::optional<BindTarget> target(const Json::Value& object, const std::string& path);
  // A value of the object that must match the rule: absent gives null quietly, a mismatch is warned about.
  const Json::Value* field(const Json::Value& object, const char* name, const ValueRule& rule, const std::string& path);
  // Warns about every member of the object not among the names.
  void unknownFields(const Json::Value& object, const std::vector<const char*>& names, const std::string& path);

 private:
  std::vector<LayoutIssue> _issues;
};

}  // namespace engine
