/*
 * Declares a pane that is at once the layout's root, the target of its named taps and members, and
 * the holder of the model, the row source and the list. The layout fills the node pointers by
 * name, the source feeds the list, and notices about the model's requests trigger its reload. The
 * accessors hand out plain pointers and a reference, so a caller that keeps one must not outlast
 * the pane.
 */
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
#include "shop/AbstractActivityPane.h"
#include "shop/RewardPaneDelegate.h"

class VipTaskModel;

// The time-limited achievements (scene 44, activity 4): the VIP tasks above 1000 as reward rows that claim for
// themselves, and a countdown to the player's own deadline ("limitTime").
class TaskActivity : public AbstractActivityPane,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public engine::LayoutLoaded,
                     public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_Achievement.ccbi";
  // Doubles as the node tag of the pane, set in init() and again in scene().
  static constexpr int kActivityId = 4;

  static engine::Scene* scene();
  static TaskActivity* create();
  TaskActivity();
  ~TaskActivity() override;
  bool init() override;

  // Spinner, then the task states.
  void activatePane() override;
  void updateCountdown();
  void closeClicked(engine::Node* sender);

  VipTaskModel* model() const { return _model.get(); }
  const RewardPaneDelegate& source() const { return _source; }
  engine::CellList* table() const { return _table.get(); }

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onUpdated();
  void onGotReward();

  // Made in init() and null before it; also handed to _source there.
  std::shared_ptr<VipTaskModel> _model;
  // Must stay at one address while _table uses it, since the list is given a pointer to this
  // member.
  RewardPaneDelegate _source;
  // Empty until the layout is loaded, which is why the handlers test it.
  engine::Retained<engine::CellList> _table;
  // Not retained: parts of the layout tree.
  engine::Node* _taskTableHolder = nullptr;
  engine::Node* _countdown = nullptr;
  engine::Node* _countdownLabel = nullptr;
  engine::Node* _timeoverHint = nullptr;
  LayoutMembers _members;
};

class TaskActivityLoader : public NodeLoader<TaskActivityLoader, TaskActivity, engine::LayerBuilder> {};
