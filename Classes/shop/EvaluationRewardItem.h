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

// The rate-the-game task's row: until the task is done its button reports the rating and opens the game's
// page in the platform's store (the configuration's "storePage"); then the claim button takes the reward.
class EvaluationRewardItem : public engine::InputLayer,
                             public engine::MemberBinder,
                             public engine::ActionBinder,
                             public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Shop_BonusList_Evaluation.ccbi";
  static constexpr const char* kClassName = "StoreRewardEvaluationItem";
  static constexpr const char* kStorePageKey = "storePage";

  static EvaluationRewardItem* create();
  EvaluationRewardItem();
  // Null when the layout cannot be read.
  static EvaluationRewardItem* make(const VipTaskPrototype& row, std::shared_ptr<VipTaskModel> model);

  void updateUI();
  void getClicked(engine::Node* sender, int events);
  void evaluationClicked(engine::Node* sender, int events);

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
  engine::Node* _jumpLabel = nullptr;
  engine::Node* _getLabel = nullptr;
  engine::PushButton* _getButton = nullptr;
  engine::PushButton* _evaluationButton = nullptr;
  LayoutMembers _members;
};

class EvaluationRewardItemBuilderLoader
    : public NodeLoader<EvaluationRewardItemBuilderLoader, EvaluationRewardItem, engine::LayerBuilder> {};
