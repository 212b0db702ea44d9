#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "runtime/DialogLayer.h"

class SweepModel;
class UserModel;

// What the sweep confirmations of a campaign map and of a cave share: the energy held and the sweep's cost, the
// sweep and user models, back and refill, and the close after a success (the success animation, then the
// result list).
class MapSweepConfirm : public DialogLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  bool init() override;
  int mapId() const { return _mapId; }

  virtual void updateUI();
  virtual void confirmClicked(engine::Node* sender) = 0;
  void backClicked(engine::Node* sender);
  void refillClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;
  // Binds "backClicked", "confirmClicked" and "refillClicked".
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 protected:
  // campaign: the result list shows campaign rows, else cave rows.
  explicit MapSweepConfirm(bool campaign);
  // False, with the out-of-energy dialog shown, when the energy held is below the sweep's cost.
  bool hasEnergyForSweep();

  std::shared_ptr<SweepModel> _sweepModel;
  std::shared_ptr<UserModel> _userModel;
  int _mapId = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _energy = nullptr;
  engine::Node* _consumeLabel = nullptr;
  engine::Node* _consumeEnergy = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  LayoutMembers _members;

 private:
  void onSwept();

  bool _campaign;
};
