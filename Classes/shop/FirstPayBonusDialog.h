#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "runtime/DialogLayer.h"

class VipTaskModel;

// The first-purchase bonus: the gift VIP task 2 gives once the first recharge is made. The claim button is open
// while the server lists task 2 with its reward not taken; paying leads to the recharge screen.
class FirstPayBonusDialog : public DialogLayer,
                            public engine::ActionBinder,
                            public engine::MemberBinder,
                            public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_FirstPayBonus.ccbi";
  // The VIP task whose reward is the bonus.
  static constexpr int kBonusTask = 2;

  static FirstPayBonusDialog* make();
  static FirstPayBonusDialog* create();
  FirstPayBonusDialog();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void closeClicked(engine::Node* sender);
  void payClicked(engine::Node* sender);
  void getClicked(engine::Node* sender);

  engine::TapItem* getButton() const { return _getButton; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onTasksUpdated();
  void onGotReward();
  void onFailed(engine::RefCounted* payload);

  std::shared_ptr<VipTaskModel> _model;
  engine::TapItem* _getButton = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class FirstPayBonusDialogLoader
    : public NodeLoader<FirstPayBonusDialogLoader, FirstPayBonusDialog, engine::LayerBuilder> {};
