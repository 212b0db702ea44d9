/*
 * Reads bridged results by their exact kind and renders values as text.
 */
#include "platform/JavaValue.h"

namespace platform {
namespace {

template <class T>
T valueOr(const JavaResult& r, T def) {
  // Matches the held kind exactly: an int 7 read through asLong gives def, as nothing is widened.
  const T* v = std::get_if<T>(&r.value);
  return r.found && v ? *v : def;
}

}  // namespace

bool JavaResult::isNull() const {
  if (!found) return false;
  const JavaObject* object = std::get_if<JavaObject>(&value);
  // Null comes in two shapes, an empty variant or an object handle that points nowhere, and both
  // count; an empty string does not.
  return std::holds_alternative<std::monostate>(value) || (object && !*object);
}

bool JavaResult::asBool(bool def) const { return valueOr(*this, def); }
std::int32_t JavaResult::asInt(std::int32_t def) const { return valueOr(*this, def); }
std::int64_t JavaResult::asLong(std::int64_t def) const { return valueOr(*this, def); }
std::string JavaResult::asString(const std::string& def) const { return valueOr(*this, def); }
JavaObject JavaResult::asObject() const { return valueOr(*this, JavaObject()); }

std::string describeJavaValue(const JavaValue& value) {
  struct Describe {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t n) const { return std::to_string(n); }
    // The suffix keeps a long 7 ("7L") apart from an int 7 ("7").
    std::string operator()(std::int64_t n) const { return std::to_string(n) + "L"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const JavaObject& o) const { return o ? o->classPath() + "@" : "null"; }
  };
  return std::visit(Describe{}, value);
}

}  // namespace platform
