#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

// The out-of-energy box of "pve" (energy) or "pvp" (pkPoint): buy a refill, use an item, go to the recharge
// screen or go back. Buy, use and back run their callback once on the next frame, complete and remove the box.
class RunOutOfEnergy : public DialogLayer,
                       public engine::ActionBinder,
                       public engine::MemberBinder,
                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RunOutEnergy.ccbi";

  // Callbacks may be null and are retained. Throws std::logic_error for a kind other than "pve" or "pvp".
  static RunOutOfEnergy* make(std::string kind, CallbackHelper* buy, CallbackHelper* use, CallbackHelper* back);
  static RunOutOfEnergy* create();
  RunOutOfEnergy();

  void buyClicked(engine::Node* sender);
  void useClicked(engine::Node* sender);
  void backClicked(engine::Node* sender);
  // Pushes the recharge screen over the current one; the box stays.
  void payClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void close(engine::Retained<CallbackHelper>& callback);

  engine::Retained<CallbackHelper> _buy;
  engine::Retained<CallbackHelper> _use;
  engine::Retained<CallbackHelper> _back;
  engine::TextLabel* _pveHint = nullptr;  // not retained: parts of the layout tree
  engine::TextLabel* _pvpHint = nullptr;
  LayoutMembers _members;
};

class RunOutOfEnergyLoader : public NodeLoader<RunOutOfEnergyLoader, RunOutOfEnergy, engine::LayerBuilder> {};
