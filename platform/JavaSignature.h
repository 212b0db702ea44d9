#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/JavaValue.h"

namespace platform {

// The kinds of value the bridge carries.
enum class JavaKind { Void, Boolean, Int, Long, String, Object };

// A JNI method signature such as "(Ljava/lang/String;I)Z", limited to the kinds above.
struct JavaSignature {
  std::vector<JavaKind> params;
  JavaKind result = JavaKind::Void;

  // Nothing for malformed text or a kind the bridge does not carry (arrays, floats, ...).
  static std::optional<JavaSignature> parse(const std::string& text);
  bool accepts(const JavaArgs& args) const;
  // The value fits the result kind: null fits strings and objects, nothing fits void.
  bool fitsResult(const JavaValue& value) const;
};

}  // namespace platform
