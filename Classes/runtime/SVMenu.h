#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/MenuBuilder.h"
#include "engine/ui/TapMenu.h"

// A menu inside a scroll view: it takes only touches that begin inside its touch rectangle (the view's visible
// area) and drops the pressed item once the finger has moved 0.04375 inch, so scrolling never fires an item.
class SVMenu : public engine::TapMenu,
               public engine::ActionBinder,
               public engine::MemberBinder,
               public engine::LayoutLoaded {
 public:
  static constexpr float kMoveInches = 0.04375f;
  // The touch rectangle starts as the menu's position and content size.
  static SVMenu* create();

  // In world coordinates.
  void setTouchRect(const engine::Rect& rect) { _touchRect = rect; }
  const engine::Rect& touchRect() const { return _touchRect; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}

 private:
  engine::Rect _touchRect;
  bool _moved = false;
  engine::Point _lastPoint;  // in the menu's space
};

class SVMenuLoader : public NodeLoader<SVMenuLoader, SVMenu, engine::MenuBuilder> {};
