#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

// The first-purchase bonus dialog: closing it completes it and removes it.
class FirstPayBonusDialog : public DialogLayer, public engine::ActionBinder {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_FirstPayBonus.ccbi";

  static FirstPayBonusDialog* make();
  static FirstPayBonusDialog* create();

  void closeClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
};

class FirstPayBonusDialogLoader
    : public NodeLoader<FirstPayBonusDialogLoader, FirstPayBonusDialog, engine::LayerBuilder> {};
