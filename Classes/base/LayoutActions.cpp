/*
 * Wraps a button handler in a lambda that owns it and passes 0 for the events; an empty handler
 * gives an empty result.
 */
#include "base/LayoutActions.h"

engine::ActionBinder::TapHandler tapHandlerOf(engine::ActionBinder::ButtonHandler button) {
  if (!button) return {};
  return [button = std::move(button)](engine::Node* sender) { button(sender, 0); };
}
