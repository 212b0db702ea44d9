#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// The shapes a value may take in a layout file.
enum class ValueKind {
  Bool,
  Int,     // a whole number that fits an int
  Number,  // any finite number
  String,
  Pair,    // [x, y]
  Scale,   // a number or [sx, sy]
  Color,   // [r, g, b], each 0-255
  Byte,    // a whole number 0-255
  Insets,  // [left, top, right, bottom]
  Image,   // {"frame": name} or {"texture": path}
  Word,    // one of a fixed set of strings
};

// A kind, and for Word the accepted strings.
struct ValueRule {
  ValueKind kind = ValueKind::String;
  std::vector<std::string> words;
};

// An image as a layout names it: a sprite frame or a texture file.
struct LayoutImage {
  bool isFrame = true;
  std::string name;
};

// Checking and converting layout values. A value that does not match its rule counts as absent.
class LayoutValues {
 public:
  static bool matches(const ValueRule& rule, const Json::Value& v);
  // For messages: "a number", "[x, y]", "one of left, center, right".
  static std::string describe(const ValueRule& rule);

  // Converters for values that matched their rule.
  static bool isNumber(const Json::Value& v);
  static bool isInt(const Json::Value& v);
  static float toFloat(const Json::Value& v);
  static int toInt(const Json::Value& v);
  static Point toPoint(const Json::Value& v);
  static Size toSize(const Json::Value& v);
  // Both factors: a number gives the same factor twice.
  static Point toScale(const Json::Value& v);
  static Rgb toColor(const Json::Value& v);
  static Insets toInsets(const Json::Value& v);
  static LayoutImage toImage(const Json::Value& v);
};

}  // namespace engine
