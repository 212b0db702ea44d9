#pragma once

#include "data/Equip.h"

// Hears which piece the player picked from an equipment list.
class EquipListCellSelectedHandler {
 public:
  virtual void equipCellSelectedFromList(Equip piece) = 0;

 protected:
  ~EquipListCellSelectedHandler() = default;
};
