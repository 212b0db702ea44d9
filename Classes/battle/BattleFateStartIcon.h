#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// A hero's icon in its rarity frame on the fate-start layer: the worn skin's picture, the hero's own rarity.
class BattleFateStartIcon : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static BattleFateStartIcon* create();
  BattleFateStartIcon();

  // Skin 0 shows the hero's own picture; ids without a row leave the layout's picture and frame.
  void setCard(int heroId, int skinId);

  engine::Sprite* heroIcon() const { return _heroIcon; }
  HeroRarity* rarity() const { return _rarity; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  HeroRarity* _rarity = nullptr;  // not retained: parts of the layout tree
  engine::Sprite* _heroIcon = nullptr;
  LayoutMembers _members;
};

class BattleFateStartIconLoader
    : public NodeLoader<BattleFateStartIconLoader, BattleFateStartIcon, engine::LayerBuilder> {};
