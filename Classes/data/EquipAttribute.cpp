/*
 * Stores attributes sparsely and turns them into display lines. Zero is represented by a missing
 * entry, which getAttr reads back as 0.
 */
#include "data/EquipAttribute.h"

#include <utility>

#include "base/ValueFormat.h"
#include "data/L10NPrototype.h"

void EquipAttribute::setAttr(std::string name, double value) {
  if (value == 0) return;
  _attributes[std::move(name)] = value;
}

double EquipAttribute::getAttr(std::string name) const {
  // Uses find because operator[] would insert an entry for each name asked about.
  auto it = _attributes.find(name);
  return it == _attributes.end() ? 0 : it->second;
}

std::vector<std::string> EquipAttribute::getAttributes(bool valueOnly) const {
  std::vector<std::string> lines;
  for (const auto& [name, value] : _attributes) {
    std::string text = formatEquipAttributeValue(name, static_cast<float>(value));
    if (valueOnly) {
      lines.push_back(text);
      continue;
    }
    std::string label = localizedString("equipattr_" + name);
    auto hash = label.find('#');
    // The '#' stays in the line in both forms: label "Armor #!" with text "12" gives "Armor #12!".
    lines.push_back(hash == std::string::npos ? name + "#" + text : label.insert(hash + 1, text));
  }
  return lines;
}
