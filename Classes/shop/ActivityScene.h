#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"

// The tabbed activity host (scene 35): tab buttons tagged 1 to n over panes tagged 1 to n (a pane's tag is its
// activity id); one pane shows at a time and is brought up to date when its tab is chosen. Its layout decides
// which panes it holds.
class ActivityScene : public engine::InputLayer,
                      public engine::ActionBinder,
                      public engine::MemberBinder,
                      public engine::LayoutLoaded,
                      public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ActivityBasicMenu.ccbi";

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static ActivityScene* create();
  ActivityScene();

  // Shows tab n as selected and pane n alone, and activates that pane once.
  void selectTab(int n);
  engine::Node* tabButtons() const { return _tabButtons; }
  engine::Node* panes() const { return _panes; }

  void closeClicked(engine::Node* sender);
  void tabClicked(engine::Node* sender);

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onExit() override;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _tabButtons = nullptr;
  engine::Node* _panes = nullptr;
  LayoutMembers _members;
};

class ActivitySceneLoader : public NodeLoader<ActivitySceneLoader, ActivityScene, engine::LayerBuilder> {};
