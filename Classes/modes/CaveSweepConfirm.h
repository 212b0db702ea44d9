#pragma once

#include <memory>
#include <string>

#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "runtime/DialogLayer.h"
#include "runtime/LayoutMembers.h"
#include "runtime/NodeLoader.h"

class SweepModel;
class UserModel;

// The sweep of a passed cave: the route (gold or ghost) to pick, the energy held and the cost. A success plays
// the success animation, then shows the result list, and the dialog closes at once.
class CaveSweepConfirm : public DialogLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_Confirm.ccbi";

  // Null when the layout's root is not this dialog. The caller adds it and shows it.
  static CaveSweepConfirm* make(int mapId);
  static CaveSweepConfirm* create();
  CaveSweepConfirm();
  bool init() override;

  void updateUI();
  bool hasPickedGold() const;
  bool hasPickedGhost() const;
  bool hasPicked() const { return hasPickedGold() || hasPickedGhost(); }

  void backClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);
  void refillClicked(engine::Node* sender);
  void goldClicked(engine::Node* sender);
  void ghostClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onSwept();
  void showOutOfEnergy();

  std::shared_ptr<SweepModel> _sweepModel;
  std::shared_ptr<UserModel> _userModel;
  int _mapId = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _energy = nullptr;
  engine::Node* _labelPleasePick = nullptr;
  engine::Node* _labelGoldPath = nullptr;
  engine::Node* _labelGhostPath = nullptr;
  engine::Node* _consumeLabel = nullptr;
  engine::Node* _consumeEnergy = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  engine::TapItem* _ghostButton = nullptr;
  engine::TapItem* _goldButton = nullptr;
  engine::Node* _goldMask = nullptr;
  engine::Node* _ghostMask = nullptr;
  LayoutMembers _members;
};

class CaveSweepConfirmBuilderLoader
    : public NodeLoader<CaveSweepConfirmBuilderLoader, CaveSweepConfirm, engine::LayerBuilder> {};
