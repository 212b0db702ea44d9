#pragma once

#include <deque>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/ui/CellList.h"
#include "engine/ui/SpriteFrame.h"
#include "shop/ThingsManager.h"

class ActivityButton;
class Thing;

// The hub's activity bar: the source and listener of its table view. Shows, in "Things.json" order, the
// things that say they are shown, one activity button per cell tagged with the thing's type. A touched cell
// posts "ActivityButtonClicked" with that type; a change of the shown things posts
// "TriggerActivityBarReload".
class ActivityBarDelegate : public engine::CellSource, public engine::CellListener {
 public:
  // Reads "Things.json" and keeps the things' button frames, so a cache purge on leaving a pushed screen does
  // not take the frames of buttons the bar builds later.
  void initThings();
  const std::deque<Thing*>& shownThings() const { return _shown; }
  const ThingsManager& manager() const { return _things; }

  // Takes the shown things from the manager's list.
  void updateItems() { updateItemsFrom(_things.things()); }
  // Keeps the things of the list that are shown, in order; when that differs from what the bar shows it
  // replaces it and posts the reload. True when it changed.
  bool updateItemsFrom(const std::vector<Thing*>& things);

  int cellCount(engine::CellList* list) override;
  // The size of one activity button (made once and kept).
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

  // The button a cell shows, or null.
  static ActivityButton* buttonOf(engine::ListCell* cell);

 private:
  std::deque<Thing*> _shown;  // owned by _things
  ThingsManager _things;
  std::vector<engine::Retained<engine::SpriteFrame>> _frames;
};
