#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"

class DungeonBossScene;
class DungeonModel;

// One boss of the world boss fight screen (tag 1 to 3 is its slot): portrait, name, hit-point bar, dead mark
// and the fight button, which shows only while the boss lives and the player's cooldown is over.
class DungeonBattlePoint : public engine::InputLayer,
                           public engine::ActionBinder,
                           public engine::MemberBinder,
                           public engine::LayoutLoaded,
                           public HasLayoutMembers {
 public:
  static constexpr float kBarSeconds = 0.2f;

  static DungeonBattlePoint* create();
  DungeonBattlePoint();

  // Not retained: the screen owns both and outlives its points.
  void setHost(DungeonBossScene* screen, DungeonModel* model) {
    _screen = screen;
    _model = model;
  }
  // 0 hides the point.
  void setBoss(int bossId);
  int bossId() const { return _bossId; }
  void updateUI();
  void fightClicked(engine::Node* sender);
  // The bar's percentage now.
  float barPercentage() const { return _bar ? _bar->percentage() : 0; }

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  int _bossId = 0;
  DungeonBossScene* _screen = nullptr;
  DungeonModel* _model = nullptr;
  engine::ProgressFill* _bar = nullptr;  // not retained: a sibling of _hp in the layout tree
  // Not retained: parts of the layout tree.
  engine::TapItem* _fightButton = nullptr;
  engine::Sprite* _aliveIcon = nullptr;
  engine::Node* _deadIcon = nullptr;
  engine::Node* _fightAnim = nullptr;
  engine::Node* _name = nullptr;
  engine::Sprite* _hp = nullptr;
  LayoutMembers _members;
};

class DungeonBattlePointLoader : public NodeLoader<DungeonBattlePointLoader, DungeonBattlePoint, engine::LayerBuilder> {
};
