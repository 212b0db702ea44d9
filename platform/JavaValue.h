#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A Java object as the bridge hands it around: an instance of a class path. A null handle is Java's null.
class JavaInstance {
 public:
  explicit JavaInstance(std::string classPath) : _classPath(std::move(classPath)) {}
  const std::string& classPath() const { return _classPath; }

 private:
  std::string _classPath;
};
using JavaObject = std::shared_ptr<JavaInstance>;

// One argument or result crossing the bridge: nothing (a void result or Java's null), a boolean, an int, a
// long, a string or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// What came back from one bridged call.
struct JavaResult {
  // False when the class or the method is not there: the call was skipped.
  bool found = false;
  JavaValue value;

  bool missing() const { return !found; }
  // Found, with nothing or null returned.
  bool isNull() const;
  // The value when found and of that kind; else def.
  bool asBool(bool def = false) const;
  std::int32_t asInt(std::int32_t def = 0) const;
  std::int64_t asLong(std::int64_t def = 0) const;
  std::string asString(const std::string& def = {}) const;
  // Null unless an object came back.
  JavaObject asObject() const;
};

// For logs and the call record: "7", "true", "\"text\"", "null", "com/x/Y@".
std::string describeJavaValue(const JavaValue& value);

}  // namespace platform
