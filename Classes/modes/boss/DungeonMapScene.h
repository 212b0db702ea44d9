#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "modes/boss/DungeonModel.h"

// The world boss map (scene 31): a marker per position of the player's boss scene and the detail panel of the
// selected one, whose enter button opens the fight screen. It asks for the base information each time it comes
// on screen.
class DungeonMapScene : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::LayoutLoaded,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/DungeonMap.ccbi";

  // The selected position; -1 before a selection and after a map screen has gone.
  static int dungeonPos;

  static engine::Scene* scene();
  static DungeonMapScene* create();
  // The map replaces the running scene when the player may enter; otherwise the "error34" tool tip.
  static void enterUI();
  DungeonMapScene();
  ~DungeonMapScene() override;
  bool init() override;

  void bossClicked(int pos);
  void closeClicked(engine::Node* sender);
  void enterClicked(engine::Node* sender);

  DungeonModel* model() const { return _model.get(); }

  void onEnterTransitionFinished() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onSynced();
  void onSyncFailed(const std::string& text);

  engine::Retained<DungeonModel> _model;
  // Not retained: parts of the layout tree.
  engine::Node* _bosses = nullptr;
  engine::Node* _passLabel = nullptr;
  engine::Node* _name = nullptr;
  engine::Node* _desc = nullptr;
  engine::Node* _weekday = nullptr;
  engine::Node* _time = nullptr;
  engine::Node* _killers = nullptr;
  engine::TapItem* _enterButton = nullptr;
  engine::Node* _bossInfoNode = nullptr;
  engine::Sprite* _bossIcon = nullptr;
  LayoutMembers _members;
};

class DungeonMapSceneBuilderLoader
    : public NodeLoader<DungeonMapSceneBuilderLoader, DungeonMapScene, engine::LayerBuilder> {};
