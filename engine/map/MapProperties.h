#pragma once

#include <map>
#include <string>

namespace engine {

// Named values of a tile map (a tile's properties, an object's fields), kept as the file's text and read in
// the type the caller asks for; a value that does not read as that type counts as absent.
class MapProperties {
 public:
  void set(const std::string& name, const std::string& value) { _values[name] = value; }
  bool has(const std::string& name) const { return _values.count(name) != 0; }
  bool empty() const { return _values.empty(); }
  const std::map<std::string, std::string>& values() const { return _values; }

  std::string getString(const std::string& name, const std::string& def = "") const;
  // A number, truncated toward zero; def when absent, not a number or outside int.
  int getInt(const std::string& name, int def = 0) const;
  // A finite number; def otherwise.
  float getFloat(const std::string& name, float def = 0) const;

  // The whole text as a finite number, or false.
  static bool parseNumber(const std::string& text, double& out);

 private:
  std::map<std::string, std::string> _values;
};

}  // namespace engine
