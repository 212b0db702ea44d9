#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// One hero of the hero picker: its icon, rarity and level, and the marks of where it stands.
class HeroPickupCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/CheckMyHerosList.ccbi";

  static HeroPickupCell* create();
  HeroPickupCell();
  // Null when the layout cannot be read.
  static HeroPickupCell* make();
  static HeroPickupCell* make(const Card& card);

  void setCard(const Card& card);
  void setMainFormation(bool on);
  void setAuxFormation(bool on);
  void setCurrent(bool on);
  void setHighlighted(bool) {}
  engine::Node* mainFormationMark() const { return _mainFormationUsing; }
  engine::Node* auxFormationMark() const { return _auxiliartyFormationUsing; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Sprite* _iconSprite = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _levelLabel = nullptr;
  engine::Node* _current = nullptr;
  engine::Node* _mainFormationUsing = nullptr;
  engine::Node* _auxiliartyFormationUsing = nullptr;
  LayoutMembers _members;
};

class HeroPickupCellLoader : public NodeLoader<HeroPickupCellLoader, HeroPickupCell, engine::LayerBuilder> {};
