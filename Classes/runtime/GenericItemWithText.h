#pragma once

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "runtime/HeroRarity.h"

// Any item-like thing (item, piece, recipe, equipment, hero, skin) with its icon, name, rarity frame and a count.
class GenericItemWithText : public engine::InputLayer,
                            public engine::ActionBinder,
                            public engine::MemberBinder,
                            public HasLayoutMembers {
 public:
  static GenericItemWithText* create();
  GenericItemWithText();

  // Shows the row of the id (any item-like table) with the count; an id no table has leaves it as it was (logged).
  void updateUI(int itemId, int count);

  engine::Sprite* icon() const { return _icon; }
  engine::TextLabel* nameLabel() const { return _name; }
  HeroRarity* rarityFrame() const { return _rarityFrame; }
  engine::TextLabel* numLabel() const { return _num; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Sprite* _icon = nullptr;  // not retained: parts of the layout tree
  engine::TextLabel* _name = nullptr;
  HeroRarity* _rarityFrame = nullptr;
  engine::TextLabel* _num = nullptr;
  LayoutMembers _members;
};

class GenericItemWithTextLoader
    : public NodeLoader<GenericItemWithTextLoader, GenericItemWithText, engine::LayerBuilder> {};
