#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

namespace desktop {

// A dialog or message box as it was first seen on screen, with the texts it showed.
struct ShownDialog {
  std::string kind;  // its class
  std::vector<std::string> texts;
  engine::WeakRef<engine::Node> node;
};

// Notices dialogs and message boxes appearing in the running scene: nodes near the top of the scene (on the
// scene or on its screen) that the recogniser calls dialogs, reported once each, when first visible.
class DialogWatch {
 public:
  using Recognizer = std::function<bool(const engine::Node* node)>;

  explicit DialogWatch(Recognizer recognizer = isDialog);
  // The game's dialogs (DialogLayer and what derives from it), and classes whose names end in "Dialog",
  // "Confirm" or "MessageBox".
  static bool isDialog(const engine::Node* node);
  // A plain DialogLayer with no text: a layer that swallows touches while a queue of dialogs or an animation
  // plays. It is no dialog a player reads; what it holds may be.
  static bool isHolder(const engine::Node* node);
  // The texts of the labels shown in a subtree, in tree order; empty ones left out.
  static std::vector<std::string> visibleTexts(const engine::Node* root);

  std::vector<ShownDialog> check();

 private:
  void scan(engine::Node* node, int depth, std::vector<ShownDialog>& found);
  bool seen(const engine::Node* node) const;

  Recognizer _isDialog;
  std::vector<engine::WeakRef<engine::Node>> _seen;
};

}  // namespace desktop
