#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/HandlerTarget.h"

namespace engine {

// An item of a tap menu: enabled or not, selected while pressed, activated on release. Centre anchor.
class TapItem : public Node {
 public:
  using Handler = std::function<void(Node* sender)>;
  static TapItem* create();
  bool init() override;

  virtual void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  virtual void selected() { _selected = true; }
  virtual void unselected() { _selected = false; }
  // Runs the handler when enabled (and its target, if one was given, is still alive).
  virtual void activate();
  bool isSelected() const { return _selected; }
  // The item's box in its parent's space.
  Rect rect() const { return boundingBox(); }

  // The target is not retained.
  void setHandler(RefCounted* target, Handler fn);
  RefCounted* target() const { return _target.get(); }
  bool hasHandler() const { return static_cast<bool>(_handler); }
  const Handler& handler() const { return _handler; }

 private:
  bool _enabled = true;
  bool _selected = false;
  HandlerTarget _target;
  Handler _handler;
};

}  // namespace engine
