#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

class SweepModel;
class UserModel;

// The trial-ground area sweep offer: the sweepable maps in green while the player's energy covers them, red
// after, and the energy they take. Confirm sends the sweep through the shared model and closes; the screen
// that observes the model shows the outcome.
class SweepConfirm : public DialogLayer,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ZoneMap_Bonus_SweepConfirm.ccbi";

  static SweepConfirm* make(std::shared_ptr<SweepModel> model, int area);
  static SweepConfirm* create();
  SweepConfirm();

  void backClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);
  // Opens the energy refill offer on this dialog's parent and closes.
  void refillClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fill();

  std::shared_ptr<SweepModel> _model;
  std::shared_ptr<UserModel> _userModel;
  int _area = 0;
  bool _sent = false;
  engine::Node* _levels = nullptr;  // not retained: parts of the layout tree
  engine::TextLabel* _energy = nullptr;
  engine::Node* _noMapsLabel = nullptr;
  engine::Node* _notEnoughEnergy = nullptr;
  engine::Node* _consumeLabel = nullptr;
  engine::TextLabel* _consumeEnergy = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  LayoutMembers _members;
};

class SweepConfirmLoader : public NodeLoader<SweepConfirmLoader, SweepConfirm, engine::LayerBuilder> {};
