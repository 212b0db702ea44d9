/*
 * Resolves an owned piece to its shared table row at each call, by equipId and not by the database
 * id.
 */
#include "data/Equip.h"

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"

const Equip& Equip::Null() {
  // Built on the first call, so isNull works however early it is used.
  static const Equip null;
  return null;
}

ERarity::Enum Equip::getRarity() const {
  const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(equipId);
  return row ? row->getRarity() : ERarity::None;
}

engine::Texture* Equip::getIconTexture() const {
  const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(equipId);
  return row ? row->getIconTexture() : nullptr;
}
