/*
 * Checks JSON values against the shapes a layout allows and converts them to engine types.
 * `matches` decides whether a value fits its rule, and `describe` words the same rule for a
 * message. The converters repeat the shape check themselves, so a value of the wrong shape gives a
 * fixed default instead of reaching a JSON accessor that could throw.
 */
#include "engine/layout/LayoutValues.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool isNumberArray(const Json::Value& v, unsigned n) {
  // The length must be exact: [1, 2, 3] is not a pair.
  if (!v.isArray() || v.size() != n) return false;
  for (unsigned i = 0; i < n; ++i)
    if (!LayoutValues::isNumber(v[i])) return false;
  return true;
}

bool isByte(const Json::Value& v) {
  // `isInt` comes first because `asInt` throws on a value that does not fit an int.
  if (!LayoutValues::isInt(v)) return false;
  int i = v.asInt();
  return i >= 0 && i <= 255;
}

bool isImage(const Json::Value& v) {
  // One member exactly, so an object naming both a frame and a texture is refused, as is an empty
  // name. Looking up the absent key gives a null value, which is not a string.
  if (!v.isObject() || v.size() != 1) return false;
  const Json::Value& frame = v["frame"];
  const Json::Value& texture = v["texture"];
  return (frame.isString() && !frame.asString().empty()) || (texture.isString() && !texture.asString().empty());
}

}  // namespace

bool LayoutValues::isNumber(const Json::Value& v) {
  // Booleans are kept out explicitly, and so is an infinity or NaN.
  return v.isNumeric() && !v.isBool() && std::isfinite(v.asDouble());
}

bool LayoutValues::isInt(const Json::Value& v) {
  // A real without a fraction counts as whole: 2.0 passes, 2.5 does not. 3000000000 is whole too
  // but fails the range test below, being above 2147483647.
  if (!isNumber(v) || !v.isIntegral()) return false;
  double d = v.asDouble();
  return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
}

bool LayoutValues::matches(const ValueRule& rule, const Json::Value& v) {
  switch (rule.kind) {
    case ValueKind::Bool:
      return v.isBool();
    case ValueKind::Int:
      return isInt(v);
    case ValueKind::Number:
      return isNumber(v);
    case ValueKind::String:
      return v.isString();
    case ValueKind::Pair:
      return isNumberArray(v, 2);
    case ValueKind::Scale:
      return isNumber(v) || isNumberArray(v, 2);
    case ValueKind::Color:
      return v.isArray() && v.size() == 3 && isByte(v[0]) && isByte(v[1]) && isByte(v[2]);
    case ValueKind::Byte:
      return isByte(v);
    case ValueKind::Insets:
      return isNumberArray(v, 4);
    case ValueKind::Image:
      return isImage(v);
    case ValueKind::Word:
      // Words are compared exactly, case included, and a rule with an empty list accepts nothing.
      if (!v.isString()) return false;
      for (const auto& w : rule.words)
        if (w == v.asString()) return true;
      return false;
  }
  return false;
}

std::string LayoutValues::describe(const ValueRule& rule) {
  switch (rule.kind) {
    case ValueKind::Bool:
      return "true or false";
    case ValueKind::Int:
      return "a whole number";
    case ValueKind::Number:
      return "a number";
    case ValueKind::String:
      return "a string";
    case ValueKind::Pair:
      return "[x, y]";
    case ValueKind::Scale:
      return "a number or [sx, sy]";
    case ValueKind::Color:
      return "[r, g, b] with 0-255 each";
    case ValueKind::Byte:
      return "a whole number 0-255";
    case ValueKind::Insets:
      return "[left, top, right, bottom]";
    case ValueKind::Image:
      return "{\"frame\": name} or {\"texture\": path}";
    case ValueKind::Word: {
      std::string s = "one of ";
      // The comma goes before each word but the first: the words root and owner give "one of root,
      // owner".
      for (std::size_t i = 0; i < rule.words.size(); ++i) s += (i ? ", " : "") + rule.words[i];
      return s;
    }
  }
  return "?";
}

float LayoutValues::toFloat(const Json::Value& v) { return isNumber(v) ? static_cast<float>(v.asDouble()) : 0.0f; }

int LayoutValues::toInt(const Json::Value& v) { return isInt(v) ? v.asInt() : 0; }

Point LayoutValues::toPoint(const Json::Value& v) {
  if (!isNumberArray(v, 2)) return Point::Zero;
  return {toFloat(v[0]), toFloat(v[1])};
}

Size LayoutValues::toSize(const Json::Value& v) {
  Point p = toPoint(v);
  return {p.x, p.y};
}

Point LayoutValues::toScale(const Json::Value& v) {
  if (isNumber(v)) return {toFloat(v), toFloat(v)};
  if (isNumberArray(v, 2)) return toPoint(v);
  // The default is factor 1, which leaves the size unchanged, where the zero point of `toPoint`
  // would shrink the node to nothing.
  return {1, 1};
}

Rgb LayoutValues::toColor(const Json::Value& v) {
  // The full rule is checked before the casts, so each part is known to be 0-255 and none wraps
  // around.
  if (!matches({ValueKind::Color, {}}, v)) return Rgb::White;
  return {static_cast<std::uint8_t>(v[0].asInt()), static_cast<std::uint8_t>(v[1].asInt()),
          static_cast<std::uint8_t>(v[2].asInt())};
}

Insets LayoutValues::toInsets(const Json::Value& v) {
  if (!isNumberArray(v, 4)) return {};
  return {toFloat(v[0]), toFloat(v[1]), toFloat(v[2]), toFloat(v[3])};
}

LayoutImage LayoutValues::toImage(const Json::Value& v) {
  if (!isImage(v)) return {};
  // `isImage` has left a single member, so if "frame" is not the string, "texture" is. A value
  // that failed it gives an empty frame name.
  if (v["frame"].isString()) return {true, v["frame"].asString()};
  return {false, v["texture"].asString()};
}

}  // namespace engine
