#pragma once

#include <string>

namespace engine {

// A custom property from a layout file: a string, a whole number, a number or a boolean.
class CustomValue {
 public:
  enum class Kind { String, Int, Float, Bool };

  static CustomValue ofString(std::string s) {
    CustomValue v(Kind::String);
    v._string = std::move(s);
    return v;
  }
  static CustomValue ofInt(int i) {
    CustomValue v(Kind::Int);
    v._int = i;
    v._float = static_cast<float>(i);
    return v;
  }
  static CustomValue ofFloat(float f) {
    CustomValue v(Kind::Float);
    v._float = f;
    v._int = static_cast<int>(f);
    return v;
  }
  static CustomValue ofBool(bool b) {
    CustomValue v(Kind::Bool);
    v._bool = b;
    return v;
  }

  Kind kind() const { return _kind; }
  // Empty unless a string.
  const std::string& asString() const { return _string; }
  // A float is truncated; 0 for strings and booleans.
  int asInt() const { return _int; }
  float asFloat() const { return _float; }
  // False unless a boolean.
  bool asBool() const { return _bool; }

 private:
  explicit CustomValue(Kind k) : _kind(k) {}
  Kind _kind;
  std::string _string;
  int _int = 0;
  float _float = 0;
  bool _bool = false;
};

}  // namespace engine
