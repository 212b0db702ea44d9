#pragma once

#include <json/value.h>

#include "engine/ui/CellSource.h"

// The rows of the zones this device used, newest first. Main thread only.
class LatestServersDataSource : public engine::CellSource {
 public:
  // Keeps the zone ids of the array that the current zone list offers, last element first; anything that is
  // not an id of an offered zone is left out.
  void setSources(const Json::Value& ids);
  const Json::Value& sources() const { return _ids; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 private:
  Json::Value _ids{Json::arrayValue};  // ints
};
