#pragma once

#include "engine/scene/Node.h"

// The base row of the social lists: filled for a list index, highlighted while touched. A row is the child
// tagged 1 of its table cell, at the cell's origin.
class BaseTableCell : public engine::InputLayer {
 public:
  static constexpr int kRowTag = 1;

  virtual void updateUI(int index) = 0;
  virtual void setHiglight(bool) {}
};
