#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "heroes/formation/HeroAuxiliaryFormationHeroCell.h"

// The attribute row of one auxiliary site: the attribute it passes on, the hero's combat power and the share of
// it the site gives, with a small copy of the site cell.
class HeroAuxiliaryFormationPropertyCell : public engine::InputLayer,
                                           public engine::MemberBinder,
                                           public engine::LayoutLoaded,
                                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroAuxiliaryFormationPropertyCell.ccbi";

  static HeroAuxiliaryFormationPropertyCell* create();
  HeroAuxiliaryFormationPropertyCell();

  // The icon tag of an attribute key, -1 for a key outside the table.
  static int iconTagOf(const std::string& property);
  // Shows the attribute's icon and name (an unknown key shows no icon and keeps the name); the small cell gets
  // the opening level, its lock and a disabled button.
  void setInformation(const std::string& property, int openLevel);
  void setCardInfo(const Card& card, bool empty, double par);

  HeroAuxiliaryFormationHeroCell* heroCell() const { return _heroCell; }
  engine::Node* propertyNumber() const { return _propertyNumber; }
  engine::Node* powerNumber() const { return _powerNumber; }
  engine::Node* propertyName() const { return _propertyName; }
  const std::vector<engine::Node*>& icons() const { return _icons; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _propertyIconNode = nullptr;
  HeroAuxiliaryFormationHeroCell* _heroCell = nullptr;
  engine::Node* _propertyNumber = nullptr;
  engine::Node* _propertyName = nullptr;
  engine::Node* _powerNumber = nullptr;
  std::vector<engine::Node*> _icons;
  LayoutMembers _members;
};

class HeroAuxiliaryFormationPropertyCellLoader
    : public NodeLoader<HeroAuxiliaryFormationPropertyCellLoader, HeroAuxiliaryFormationPropertyCell,
                        engine::LayerBuilder> {};
