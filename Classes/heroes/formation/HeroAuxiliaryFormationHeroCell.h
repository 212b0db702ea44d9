#pragma once

#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// One auxiliary site: a slot button with the hero's portrait, rarity and level, and while the site is closed a
// lock with its opening level. Its parts sit under the child of tag 1.
class HeroAuxiliaryFormationHeroCell : public engine::InputLayer,
                                       public engine::MemberBinder,
                                       public engine::ActionBinder,
                                       public engine::LayoutLoaded,
                                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroAuxiliaryFormationHeroCell.ccbi";
  using ClickDelegate = std::function<void(HeroAuxiliaryFormationHeroCell*)>;

  static HeroAuxiliaryFormationHeroCell* create();
  HeroAuxiliaryFormationHeroCell();

  // Call before setCard.
  void setIsNull(bool empty) { _isNull = empty; }
  bool isNull() const { return _isNull; }
  void setCard(const Card& card);
  // The uid of the card shown (the null card's -1 when none was given).
  int cardUid() const { return _cardUid; }
  void setState(int openLevel);
  int openLevel() const { return _openLevel; }
  // Shows the lock while the role level is below the opening level; true once it has reached it.
  bool checkState();
  void setEnableButton(bool enabled);
  void setClickDelegate(ClickDelegate delegate) { _clickDelegate = std::move(delegate); }
  void onClickCheckAllHeroes(engine::Node* sender);
  void setAnimation(const std::string& timeline);

  engine::PushButton* button() const { return _button; }
  engine::Sprite* portrait() const { return _portrait; }
  engine::Node* levelNode() const { return _levelNode; }
  engine::Node* lockNode() const { return _lockNode; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  HeroRarity* _rarity = nullptr;
  engine::PushButton* _button = nullptr;
  engine::Sprite* _portrait = nullptr;
  engine::Node* _levelNode = nullptr;
  engine::Node* _lockNode = nullptr;
  int _cardUid = -1;
  bool _isNull = true;
  int _openLevel = 0;
  ClickDelegate _clickDelegate;
  LayoutMembers _members;
};

class HeroAuxiliaryFormationHeroCellLoader
    : public NodeLoader<HeroAuxiliaryFormationHeroCellLoader, HeroAuxiliaryFormationHeroCell, engine::LayerBuilder> {};
