#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"

// One enemy team of the current tower floor: its heroes, difficulty stars and fight button.
class GAFightCell : public engine::InputLayer,
                    public engine::MemberBinder,
                    public engine::ActionBinder,
                    public engine::LayoutLoaded,
                    public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_FightCell.ccbi";
  using ClickDelegate = std::function<void(GAFightCell*)>;

  // Null when the layout's root is not this cell.
  static GAFightCell* make();
  static GAFightCell* create();
  GAFightCell();

  void setInfo(int count, int stars);
  // One hero cell per skin id; the surplus cells hidden.
  void setGAHero(const std::vector<int>& levels, const std::vector<int>& skinIds, const std::vector<int>& rarities);
  void setState(bool finished, bool enabled);
  void setDelegate(ClickDelegate delegate) { _click = std::move(delegate); }
  void onClickStartBattle(engine::Node* sender);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _heroParent = nullptr;
  engine::Node* _starParent = nullptr;
  engine::Node* _finishTag = nullptr;
  engine::TapItem* _button = nullptr;
  engine::Node* _myHeroes = nullptr;
  engine::Node* _enemyHeroes = nullptr;
  std::vector<engine::Node*> _heroCells;
  std::vector<engine::Node*> _stars;
  LayoutMembers _members;
  ClickDelegate _click;
};

class GAFightCellLoader : public NodeLoader<GAFightCellLoader, GAFightCell, engine::LayerBuilder> {};
