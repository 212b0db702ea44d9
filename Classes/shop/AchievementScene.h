#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "shop/RewardPaneDelegate.h"

class VipTaskModel;

// The achievements (scene 37): the VIP tasks up to 1000 with their goals and rewards, claimed here; fetched on
// every entry.
class AchievementScene : public engine::InputLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public engine::LayoutLoaded,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/AchievementBonusMenu.ccbi";
  // Past this scroll offset one reload does not settle the list.
  static constexpr float kDeepOffset = -6420;

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static AchievementScene* create();
  AchievementScene();
  ~AchievementScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void closeClicked(engine::Node* sender);

  const std::shared_ptr<VipTaskModel>& model() const { return _model; }
  const RewardPaneDelegate& source() const { return _source; }
  engine::CellList* table() const { return _table.get(); }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onUpdated();
  void onGotReward();

  std::shared_ptr<VipTaskModel> _model;
  RewardPaneDelegate _source;
  engine::Retained<engine::CellList> _table;
  engine::Node* _tableViewHolder = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class AchievementSceneBuilderLoader
    : public NodeLoader<AchievementSceneBuilderLoader, AchievementScene, engine::LayerBuilder> {};
