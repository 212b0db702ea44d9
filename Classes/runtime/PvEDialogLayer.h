#pragma once

#include <memory>
#include <vector>

#include "engine/base/RefCounted.h"
#include "runtime/DialogLayer.h"
#include "runtime/DialogLine.h"

// The story-dialog overlay: plays the lines of one dialog chain of the dialog table, one more per tap, each
// sliding in on its speaker's side and pushing the earlier ones up, and completes (removing itself) after the
// last.
class PvEDialogLayer : public DialogLayer {
 public:
  static constexpr const char* kMaskLayout = "CCBPublish/CCB/DialogMask.ccbi";

  static PvEDialogLayer* create(int dialogId);
  using DialogLayer::init;
  bool init(int dialogId);

  // Adds the mask and the first line and shows the dialog; a chain without a row ends at once.
  void show(float delay) override;
  void show() override { show(0.0f); }
  // Hides, removes itself and completes.
  void end();
  // Adds a line (the layer takes it) with its slide-in.
  void addDialogLine(DialogLine* line);
  // The dialog id of the line on screen; 0 before the first.
  int currentLine() const { return _lines.empty() ? 0 : _lines.back()->id(); }
  const std::vector<std::unique_ptr<DialogLine>>& lines() const { return _lines; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

 private:
  PvEDialogLayer() = default;
  int _dialogId = 0;
  std::vector<std::unique_ptr<DialogLine>> _lines;
  engine::Retained<engine::Node> _mask;
};
