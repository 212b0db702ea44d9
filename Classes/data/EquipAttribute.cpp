#include "data/EquipAttribute.h"

#include <utility>

void EquipAttribute::setAttr(std::string name, double value) {
  if (value == 0) return;
  _attributes[std::move(name)] = value;
}

double EquipAttribute::getAttr(std::string name) const {
  auto it = _attributes.find(name);
  return it == _attributes.end() ? 0 : it->second;
}
