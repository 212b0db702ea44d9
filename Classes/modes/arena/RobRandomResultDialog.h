#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "modes/arena/RobOutcome.h"
#include "runtime/DialogLayer.h"

class PieceIconCell;
class PiecePrototype;

// What a random plunder brought, the last dialog of its result queue: the piece won, or a failed or lost plunder.
class RobRandomResultDialog : public DialogLayer,
                              public engine::ActionBinder,
                              public engine::MemberBinder,
                              public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPlayer_RandomRobTips.ccbi";

  // The piece is null for "fail" and "loss".
  static RobRandomResultDialog* make(const PiecePrototype* piece, const std::string& result);
  static RobRandomResultDialog* create();
  RobRandomResultDialog();

  void centerMenuItemClicked(engine::Node* sender);
  bool hasTitle(const std::string& result) const { return _texts.hasTitle(result); }
  bool hasPiecePanel() const { return _name != nullptr; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _name = nullptr;  // not retained: parts of the layout tree
  rob_outcome::Texts _texts;
  PieceIconCell* _pieceIconCell = nullptr;
  LayoutMembers _members;
};

class RobRandomResultDialogLoader
    : public NodeLoader<RobRandomResultDialogLoader, RobRandomResultDialog, engine::LayerBuilder> {};
