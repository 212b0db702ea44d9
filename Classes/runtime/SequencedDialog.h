#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "runtime/UIWithOnCompleteCallback.h"

// What the sequential player needs of a dialog; the dialog base implements it.
class SequencedDialog : public UIWithOnCompleteCallback {
 public:
  // The dialog itself as a node (retained while queued, then added to the player's parent).
  virtual engine::Node* dialogNode() = 0;
  // Displays the dialog after delay seconds, or on the next frame for 0; never within the call.
  virtual void show(float delay) = 0;
  // Replaces the dialog's display delegate: called when the dialog is actually displayed.
  virtual void setOnDisplayed(std::function<void()> fn) = 0;
};
