#pragma once

#include "engine/ui/CellList.h"

// A table view that swallows the touches it claims, so nothing beneath it reacts.
class CCTableViewBlock : public engine::CellList {
 public:
  // Autoreleased, with its source set and the cells laid out.
  static CCTableViewBlock* create(engine::CellSource* dataSource, const engine::Size& viewSize,
                                  engine::Node* container);
  static CCTableViewBlock* create(engine::CellSource* dataSource, const engine::Size& viewSize);
  void registerForTouches() override;
};
