#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One value of an XML property list: a string, an integer, a real, a boolean, an array or a dictionary, or
// None where the document has nothing usable. Reading a value as another type gives the caller's default.
class PlistValue {
 public:
  enum class Type { None, String, Integer, Real, Boolean, Array, Dict };
  using Array = std::vector<PlistValue>;
  using Dict = std::map<std::string, PlistValue>;

  // Property-list files larger than this are refused.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  PlistValue() = default;
  static PlistValue string(std::string text);
  static PlistValue integer(std::int64_t n);
  static PlistValue real(double d);
  static PlistValue boolean(bool b);
  static PlistValue array(Array items);
  static PlistValue dict(Dict members);

  // Parses property-list text (a <plist> element around one value, or a bare value element). None, with
  // the reason in *error, when the text is not such a document.
  static PlistValue parse(const std::string& xml, std::string* error = nullptr);
  // Reads and parses a file found through the search path. None when missing or unreadable (logged).
  static PlistValue load(const std::string& name);

  Type type() const { return _type; }
  bool isNone() const { return _type == Type::None; }
  bool isDict() const { return _type == Type::Dict; }
  bool isArray() const { return _type == Type::Array; }

  std::string asString(const std::string& def = {}) const;
  std::int64_t asInteger(std::int64_t def = 0) const;
  // Integers read as reals too.
  double asReal(double def = 0) const;
  bool asBoolean(bool def = false) const;
  // Empty unless this is an array or a dictionary.
  const Array& items() const;
  const Dict& members() const;

  // The member under key; None when absent or when this is not a dictionary.
  const PlistValue& operator[](const std::string& key) const;
  bool has(const std::string& key) const;

 private:
  explicit PlistValue(Type type) : _type(type) {}
  Type _type = Type::None;
  std::string _text;
  std::int64_t _integer = 0;
  double _real = 0;
  bool _boolean = false;
  Array _items;
  Dict _members;
};

}  // namespace engine
