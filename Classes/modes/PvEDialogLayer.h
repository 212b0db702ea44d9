#pragma once

#include "runtime/DialogLayer.h"

// The story-dialog overlay: plays the lines of one dialog chain of the dialog table, one more per tap, and
// completes (removing itself) after the last.
class PvEDialogLayer : public DialogLayer {
 public:
  static PvEDialogLayer* create(int dialogId);
  using DialogLayer::init;
  bool init(int dialogId);

  // Shows the first line; a chain without a row ends at once.
  void show(float delay) override;
  void show() override { show(0.0f); }
  // Hides, removes itself and completes.
  void end();
  // The dialog id of the line on screen; 0 before the first.
  int currentLine() const { return _current; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

 private:
  PvEDialogLayer() = default;
  int _dialogId = 0;
  int _current = 0;
};
