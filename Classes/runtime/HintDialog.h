#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

// A tool tip ("CCBPublish/CCB/ToolTips.ccbi") that removes itself at the end of a touch or some seconds after
// it is displayed, whichever comes first.
class HintDialog : public DialogLayer {
 public:
  static constexpr float kDefaultSeconds = 3.0f;
  // The tip with the text in its label (tags 1, 1, 1), hidden until displayed. Null when the file cannot be
  // read or its root is no HintDialog.
  static HintDialog* make(std::string text, float seconds);
  static HintDialog* make(std::string text) { return make(std::move(text), kDefaultSeconds); }
  static HintDialog* create();
  bool init() override;

  // Displays and starts the timer of the self-removal.
  void display() override;
  // The first call removes the dialog from its parent (with clean-up); later ones do nothing.
  void removeSelf();
  float delay() const { return _delay; }
  bool isRemoved() const { return _removed; }

  void onTouchEnded(engine::Touch* touch) override;
  // Cancels the pending self-removal.
  void onExit() override;

 protected:
  void setDelay(float seconds) { _delay = seconds; }

 private:
  float _delay = kDefaultSeconds;
  bool _removed = false;
  engine::Retained<CallbackHelper> _removalCallback;
};

class HintDialogBuilderLoader : public NodeLoader<HintDialogBuilderLoader, HintDialog, engine::LayerBuilder> {};
