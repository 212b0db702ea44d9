#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "modes/arena/RobOutcome.h"
#include "runtime/DialogLayer.h"

class FormulaCombinePrototype;
class PieceIconCell;
class PiecePrototype;
class RobPlayersDialog;

// What a targeted plunder brought: a won piece (one button), or a failed or lost plunder of the recipe with
// plunder-again and back.
class RobResultDialog : public DialogLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPlayerTips.ccbi";

  static RobResultDialog* make(const PiecePrototype* piece, const std::string& result, RobPlayersDialog* list);
  static RobResultDialog* make(const FormulaCombinePrototype* recipe, const std::string& result,
                               RobPlayersDialog* list);
  static RobResultDialog* create();
  RobResultDialog();

  void backClicked(engine::Node* sender);
  void leftMenuItemClicked(engine::Node* sender);
  void centerMenuItemClicked(engine::Node* sender);
  void rightMenuItemClicked(engine::Node* sender);

  // A member by its layout name, null once removed.
  engine::Node* member(const std::string& name) const;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  static RobResultDialog* load(const std::string& result, RobPlayersDialog* list);
  void keep(const std::string& result);

  RobPlayersDialog* _list = nullptr;  // not retained: the list outlives its result
  engine::Node* _name = nullptr;      // not retained: parts of the layout tree
  engine::Node* _leftMenuItem = nullptr;
  engine::Node* _centerMenuItem = nullptr;
  engine::Node* _rightMenuItem = nullptr;
  rob_outcome::Texts _texts;
  engine::Node* _leftLabel = nullptr;
  engine::Node* _centerLabel = nullptr;
  engine::Node* _rightLabel = nullptr;
  PieceIconCell* _pieceIconCell = nullptr;
  LayoutMembers _members;
};

class RobResultDialogLoader : public NodeLoader<RobResultDialogLoader, RobResultDialog, engine::LayerBuilder> {};
