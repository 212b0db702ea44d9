#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

class DungeonModel;

// The world boss encouragement offer: the bonus bought so far, one purchase's bonus, both prices and what the
// player holds; a purchase goes through the fight screen's model. It closes by itself once the limit is reached.
class DungeonBossEncourage : public DialogLayer,
                             public engine::ActionBinder,
                             public engine::MemberBinder,
                             public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/DungeonBoss_Encourage.ccbi";
  static constexpr const char* kHurtUp = "HurtUp";

  // The model is not retained: the fight screen holds it and the dialog. Null when the layout is not this dialog.
  static DungeonBossEncourage* make(DungeonModel* model);
  static DungeonBossEncourage* create();
  DungeonBossEncourage();

  void updateUI();
  void backClicked(engine::Node* sender);
  void payClicked(engine::Node* sender);
  void gemClicked(engine::Node* sender);
  void itemClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onEncouraged();
  void onFailed(const std::string& text);

  DungeonModel* _model = nullptr;
  // Not retained: parts of the layout tree.
  engine::Node* _encouragedTimes = nullptr;
  engine::Node* _damageBonus = nullptr;
  engine::Node* _damageBonusAdded = nullptr;
  engine::Node* _costGem = nullptr;
  engine::Node* _myGem = nullptr;
  engine::Node* _costItem = nullptr;
  engine::Node* _myItem = nullptr;
  LayoutMembers _members;
};

class DungeonBossEncourageBuilderLoader
    : public NodeLoader<DungeonBossEncourageBuilderLoader, DungeonBossEncourage, engine::LayerBuilder> {};
