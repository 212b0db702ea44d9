#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "shop/AbstractActivityPane.h"

// The world boss's activity pane: counts down to the event's grand opening, then offers the way in.
class DungeonActivity : public AbstractActivityPane,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_Dungeon.ccbi";

  static DungeonActivity* create();
  DungeonActivity();

  void activatePane() override {}
  void onEnter() override;
  void onExit() override;
  // The countdown or the enter button, by the server clock.
  void update(float dt);

  void enterClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _buttonNode = nullptr;
  engine::Node* _countdownLabel = nullptr;
  engine::Node* _countdown = nullptr;
  LayoutMembers _members;
};

class DungeonActivityBuilderLoader
    : public NodeLoader<DungeonActivityBuilderLoader, DungeonActivity, engine::LayerBuilder> {};
