#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/VipTaskPrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"

class VipTaskModel;

// One VIP task with its goal and its reward: the claim button is on once the task is done, the taken mark
// replaces it once claimed.
class StoreRewardItem : public engine::InputLayer,
                        public engine::MemberBinder,
                        public engine::ActionBinder,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Shop_BonusList.ccbi";

  static StoreRewardItem* create();
  StoreRewardItem();
  // Null when the layout cannot be read; the model may be null (nothing is done, nothing claimed).
  static StoreRewardItem* make(const VipTaskPrototype& row, std::shared_ptr<VipTaskModel> model);

  void updateUI();
  // Claims the reward, with the spinner up until the model answers.
  void getClicked(engine::Node* sender, int events);

  int taskId() const { return _row.id; }
  engine::PushButton* getButton() const { return _getButton; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  VipTaskPrototype _row;
  std::shared_ptr<VipTaskModel> _model;
  // Not retained: parts of the layout tree.
  engine::Node* _name = nullptr;
  engine::Node* _desc = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Node* _goal = nullptr;
  engine::Node* _gotLabel = nullptr;
  engine::Node* _getLabel = nullptr;
  engine::PushButton* _getButton = nullptr;
  LayoutMembers _members;
};

class StoreRewardItemBuilderLoader
    : public NodeLoader<StoreRewardItemBuilderLoader, StoreRewardItem, engine::LayerBuilder> {};
