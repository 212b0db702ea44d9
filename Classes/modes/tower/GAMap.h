#pragma once

#include <string>
#include <vector>

#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

class GAMapCell;

// The tower's map: its seventeen check points in order under the child of tag 1, and the path timelines
// "L01-02" to "L16-17" that walk from one to the next.
class GAMap : public engine::InputLayer,
              public engine::ActionBinder,
              public engine::MemberBinder,
              public engine::LayoutLoaded {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_Map.ccbi";
  static constexpr int kCells = 17;

  // Null when the layout's root is not this map.
  static GAMap* make();
  static GAMap* create();

  void setMapCells();
  void setAnimation(int checkPoint);
  void setProgressLocked(int checkPoint);
  // Draws the floors' stars up to the check point; the total shown.
  int setCurrentProgressCpAndGetStarCount(int checkPoint);
  void onClickMapCell(GAMapCell* cell);
  void setCurrentClickedCp(int) {}
  // The cell of a check point 1 to 17; null outside.
  GAMapCell* cellOf(int checkPoint) const;
  // The path timeline between a check point and the one before it.
  static std::string pathTimeline(int checkPoint);

  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;

 private:
  void highlight(int checkPoint, bool on);

  std::vector<GAMapCell*> _cells;  // not retained: parts of the layout tree
};

class GAMapLoader : public NodeLoader<GAMapLoader, GAMap, engine::LayerBuilder> {};
