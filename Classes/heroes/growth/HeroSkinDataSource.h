#pragma once

#include <vector>

#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class HeroHandbookDetailLayer;

// The skins of the hero page's type: which one is chosen on the page and which one the player wears. A touch
// chooses the skin at the page's rarity.
class HeroSkinDataSource : public engine::CellSource, public engine::CellListener {
 public:
  static constexpr float kCellSide = 108.0f;
  static constexpr float kCellScale = 0.98f;
  static constexpr float kContentScale = 0.82f;

  // Not owned.
  void setOwner(HeroHandbookDetailLayer* owner) { _owner = owner; }
  // The skins of the type, in the skin table's order.
  void setSkinList(int heroType);
  const std::vector<int>& skinList() const { return _skins; }
  // 0 past the end.
  int getSkinListValue(int index) const;
  int getSelectedSkinId() const { return _selected; }
  void setSelectedSkinId(int skinId) { _selected = skinId; }
  int getEquipedSkinId() const { return _equipped; }
  void setEquipedSkinId(int skinId) { _equipped = skinId; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

 private:
  HeroHandbookDetailLayer* _owner = nullptr;
  std::vector<int> _skins;
  int _type = 0;
  int _selected = 0;
  int _equipped = 0;
};
