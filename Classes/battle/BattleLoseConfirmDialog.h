#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/ConfirmDialog.h"

// The tips after a lost battle: shortcuts to the hero equipment, the store, the equipment and the gacha
// screens besides the confirm and cancel of a confirm dialog. A shortcut replaces the running scene at once;
// the dialog is not completed, so its queue and the screen behind go with the old scene.
class BattleLoseConfirmDialog : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BattleEnd_LoseTips.ccbi";

  static BattleLoseConfirmDialog* create();
  // Null when the layout cannot be read.
  static BattleLoseConfirmDialog* make();
  // The scene a shortcut selector leads to, -1 for any other name.
  static int shortcutScene(const std::string& selector);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
};

class BattleLoseConfirmDialogLoader
    : public NodeLoader<BattleLoseConfirmDialogLoader, BattleLoseConfirmDialog, engine::LayerBuilder> {};
