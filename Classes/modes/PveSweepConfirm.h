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

// The sweep confirmation of one passed campaign map: the energy held, the sweep's cost and the map's drops.
// Confirm sweeps, or offers refills when the energy falls short; a success plays the success animation, shows
// the result list, and the dialog closes at once.
class PveSweepConfirm : public DialogLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_Default_Confirm.ccbi";

  static PveSweepConfirm* create();
  PveSweepConfirm();
  bool init() override;
  // Null when the layout cannot be read. It fills itself when it enters the scene.
  static PveSweepConfirm* make(int map);
  int mapId() const { return _mapId; }

  void updateUI();
  void backClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);
  void refillClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onSwept();

  std::shared_ptr<SweepModel> _sweepModel;
  std::shared_ptr<UserModel> _userModel;
  int _mapId = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _energy = nullptr;
  engine::Node* _consumeLabel = nullptr;
  engine::Node* _consumeEnergy = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  engine::Node* _iconHolder = nullptr;
  LayoutMembers _members;
};

class PveSweepConfirmLoader : public NodeLoader<PveSweepConfirmLoader, PveSweepConfirm, engine::LayerBuilder> {};
