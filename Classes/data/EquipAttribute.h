#pragma once

#include <map>
#include <string>
#include <vector>

// The named numeric attributes of an equipment piece or row, in byte order of the names.
class EquipAttribute {
 public:
  // A value of exactly 0 is ignored (an existing entry stays); any other inserts or overwrites.
  void setAttr(std::string name, double value);
  // 0 when absent.
  double getAttr(std::string name) const;
  const std::map<std::string, double>& values() const { return _attributes; }
  // One display line per attribute in name order: the formatted value alone when valueOnly; else the
  // localised "equipattr_<name>" with the value put right after its first "#", or "<name>#<value>" when
  // that text has no "#".
  std::vector<std::string> getAttributes(bool valueOnly) const;

 private:
  std::map<std::string, double> _attributes;
};
