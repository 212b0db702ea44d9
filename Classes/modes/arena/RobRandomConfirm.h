#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

class RobMainScene;

// Asks before a random plunder: its action sends it, then the dialog closes.
class RobRandomConfirm : public DialogLayer, public engine::ActionBinder {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPiece_RandomCheckPiece.ccbi";

  static RobRandomConfirm* make(RobMainScene* screen);
  static RobRandomConfirm* create();

  void actionClicked(engine::Node* sender);
  void backClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;

 private:
  RobMainScene* _screen = nullptr;  // not retained: the dialog lives on the screen
};

class RobRandomConfirmLoader : public NodeLoader<RobRandomConfirmLoader, RobRandomConfirm, engine::LayerBuilder> {};
