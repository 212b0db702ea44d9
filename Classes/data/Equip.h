#pragma once

#include <string>
#include <vector>

#include "data/ERarity.h"
#include "data/EquipAttribute.h"

namespace engine {
class Texture;
}

// An owned equipment piece with its enhancement and the attributes the server computed for it.
class Equip {
 public:
  // The null piece: every number 0, no attributes.
  Equip() = default;

  // The shared null piece; never modified.
  static const Equip& Null();
  bool isNull() const { return id == Null().id; }
  bool operator==(const Equip& o) const { return id == o.id; }

  EquipAttribute& getAttribute() { return _attribute; }
  const EquipAttribute& getAttribute() const { return _attribute; }
  std::vector<std::string> getAttributes(bool valueOnly) const { return _attribute.getAttributes(valueOnly); }
  // That of the equipment row; none without the row.
  ERarity::Enum getRarity() const;
  // The row's icon; null without the row. Owned by the texture cache.
  engine::Texture* getIconTexture() const;

  int id = 0;       // database id
  int equipId = 0;  // equipment-table id (4xxxxx)
  int equipLevel = 0;
  int enhancedEquipmentGold = 0;
  int lastEnhancedEquipmentGold = 0;
  int passiveID = 0;
  int cardId = 0;    // unique id of the wearer; 0 = not worn
  int equipPos = 0;  // slot on the wearer

 private:
  EquipAttribute _attribute;
};
