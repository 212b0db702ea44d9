/*
 * Gathers what is wrong with a layout while it is parsed, so that a bad field costs a warning and
 * counts as absent, while a fatal finding is left for `hasFatal` to report.
 */
#include "engine/layout/LayoutIssues.h"

namespace engine {

bool LayoutIssues::hasFatal() const {
  for (const auto& i : _issues)
    if (i.fatal) return true;
  return false;
}

std::optional<BindTarget> LayoutIssues::target(const Json::Value& object, const std::string& path) {
  const Json::Value* t = field(object, "target", {ValueKind::Word, {"root", "owner"}}, path);
  if (t) return t->asString() == "owner" ? BindTarget::Owner : BindTarget::Root;
  // `field` gives null both for an absent target and for a bad one. A member that is present here
  // was already warned about, so the binding is dropped instead of going to the root by default.
  if (object.isObject() && object.isMember("target")) return std::nullopt;
  return BindTarget::Root;
}

const Json::Value* LayoutIssues::field(const Json::Value& object, const char* name, const ValueRule& rule,
                                       const std::string& path) {
  if (!object.isObject() || !object.isMember(name)) return nullptr;
  const Json::Value& v = object[name];
  // The pointer leads into the object passed in, so it must not outlive that object.
  if (LayoutValues::matches(rule, v)) return &v;
  warn(path, std::string("\"") + name + "\" must be " + LayoutValues::describe(rule) + "; ignored");
  return nullptr;
}

void LayoutIssues::unknownFields(const Json::Value& object, const std::vector<const char*>& names,
                                 const std::string& path) {
  if (!object.isObject()) return;
  for (const auto& key : object.getMemberNames()) {
    bool known = false;
    for (const char* n : names) known = known || key == n;
    if (!known) warn(path, "unknown field \"" + key + "\"; ignored");
  }
}

}  // namespace engine
