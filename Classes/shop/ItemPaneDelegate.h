#pragma once

#include <vector>

#include "data/StorePrototype.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class StoreScene;

// The store's items pane: the shop rows seated 1000 to 1999, by seat, one StoreItem each.
class ItemPaneDelegate : public engine::CellSource {
 public:
  // The scene is not retained: it owns this source.
  explicit ItemPaneDelegate(StoreScene* scene) : ItemPaneDelegate(scene, 1000, 1999) {}
  ~ItemPaneDelegate() override = default;

  // Reads the shop rows of the pane again: ascending seat, equal seats in table order.
  void refill();
  const std::vector<StorePrototype>& rows() const { return _rows; }

  int cellCount(engine::CellList* list) override;
  // One row's content size, measured once for the process.
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 protected:
  ItemPaneDelegate(StoreScene* scene, int firstSeat, int lastSeat)
      : _scene(scene), _firstSeat(firstSeat), _lastSeat(lastSeat) {}

 private:
  StoreScene* _scene;
  int _firstSeat;
  int _lastSeat;
  std::vector<StorePrototype> _rows;
};
