#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// A slot of the tower's start formation: a hero, or empty, or locked below a role level.
class GAHeroFormationCell : public engine::InputLayer, public engine::ActionBinder, public engine::LayoutLoaded {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_Formation_Cell.ccbi";
  using ClickDelegate = std::function<void(GAHeroFormationCell*)>;

  // Null when the layout's root is not this cell.
  static GAHeroFormationCell* make();
  static GAHeroFormationCell* create();

  void setIsNull(bool isNull) { _isNull = isNull; }
  bool isNull() const { return _isNull; }
  void setTableIdx(int index) { _tableIdx = index; }
  int tableIdx() const { return _tableIdx; }
  void setEnableButton(bool enabled);
  void setLockVisible(bool visible);
  void setPropertyTagVisible(bool visible);
  void setCard(const Card& card);
  void setState(int& level);
  // Shows the lock while the role level is below the unlock level; true once it reaches it.
  bool checkState();
  void setPropertyTag(const std::string& attribute);
  void setAnimation(const std::string& timeline);
  void setClickDelegate(ClickDelegate delegate) { _click = std::move(delegate); }
  void onClickSelectHero(engine::Node* sender);

  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;

 private:
  // Not retained: parts of the layout tree.
  engine::PushButton* _button = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _propertyTags = nullptr;
  std::vector<engine::Node*> _propertyTagList;
  engine::Sprite* _icon = nullptr;
  engine::Node* _levelNode = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _lock = nullptr;
  engine::Node* _lockLabel = nullptr;
  bool _isNull = true;
  int _unlockLevel = 0;
  int _tableIdx = 0;
  ClickDelegate _click;
};

class GAHeroFormationCellLoader
    : public NodeLoader<GAHeroFormationCellLoader, GAHeroFormationCell, engine::LayerBuilder> {};
