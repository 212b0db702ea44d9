#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/TapItem.h"

namespace engine {

// A layer of tap items. Priority -128, swallows what it claims. A began, while waiting and enabled with
// the menu and its ancestors visible, selects the enabled, visible item under it (topmost first) and
// claims the touch; a move reselects; the end unselects and activates; a cancel unselects. The hooks are
// virtual so a subclass can filter and call these.
class TapMenu : public InputLayer {
 public:
  enum class State { Waiting, Tracking };
  static constexpr int kDefaultPriority = -128;
  static TapMenu* create();
  static TapMenu* create(const std::vector<TapItem*>& items);
  bool init() override;

  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  State state() const { return _state; }
  TapItem* selectedItem() const { return _selected.get(); }
  // The enabled, visible item child whose box holds the world point, topmost first; or null.
  TapItem* itemAt(const Point& world) const;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 protected:
  // Unselects the selected item, forgets it and waits for the next touch.
  void stopTracking();

 private:
  bool _enabled = true;
  State _state = State::Waiting;
  Retained<TapItem> _selected;
};

}  // namespace engine
