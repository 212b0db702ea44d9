#pragma once

#include <map>
#include <string>

// The named numeric attributes of an equipment piece or row, in byte order of the names.
class EquipAttribute {
 public:
  // A value of exactly 0 is ignored (an existing entry stays); any other inserts or overwrites.
  void setAttr(std::string name, double value);
  // 0 when absent.
  double getAttr(std::string name) const;
  const std::map<std::string, double>& values() const { return _attributes; }

 private:
  std::map<std::string, double> _attributes;
};
