#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"

class DungeonMapScene;
class DungeonModel;

// One position's marker on the world boss map; its tag is the position. It shows whether the position is
// closed, locked or passed, and selects the position when tapped.
class DungeonPoint : public engine::InputLayer,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public HasLayoutMembers {
 public:
  static DungeonPoint* create();
  DungeonPoint();

  // Not retained: the map owns both and outlives its markers.
  void setMap(DungeonMapScene* map, DungeonModel* model) {
    _map = map;
    _model = model;
  }
  void highlight(bool on);
  void updateUI();
  void bossClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  DungeonMapScene* _map = nullptr;
  DungeonModel* _model = nullptr;
  // Not retained: parts of the layout tree.
  engine::TapItem* _bossButton = nullptr;
  engine::Sprite* _bossIcon = nullptr;
  engine::Node* _openSign = nullptr;
  engine::Node* _lockSign = nullptr;
  engine::Node* _passSign = nullptr;
  engine::Node* _selectedSign = nullptr;
  LayoutMembers _members;
};

class DungeonPointLoader : public NodeLoader<DungeonPointLoader, DungeonPoint, engine::LayerBuilder> {};
