#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/HeroRarity.h"

class Card;

// The tip after a level-up that changed the level: the hero's title and name, the levels or rarities before and
// after, and its six values before and after.
class HeroLevelUpResultLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroLevelUpAndAdvancedTip.ccbi";

  static HeroLevelUpResultLayer* create();
  HeroLevelUpResultLayer();
  // Null when the layout cannot be read.
  static HeroLevelUpResultLayer* layer();

  void setCard(const Card& before, const Card& after);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  // Not retained: parts of the layout tree.
  HeroRarity* _rarity1 = nullptr;
  HeroRarity* _rarity2 = nullptr;
  engine::Node* _heroTitle = nullptr;
  engine::Node* _heroName = nullptr;
  engine::Node* _heroLv1 = nullptr;
  engine::Node* _heroLv2 = nullptr;
  engine::Node* _heroLvTitle1 = nullptr;
  engine::Node* _heroLvTitle2 = nullptr;
  engine::Node* _values[6][2] = {};
  LayoutMembers _ownMembers;
};

class HeroLevelUpResultLayerLoader
    : public NodeLoader<HeroLevelUpResultLayerLoader, HeroLevelUpResultLayer, engine::LayerBuilder> {};
