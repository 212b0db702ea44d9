#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/ui/Sprite.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/HeroRarity.h"

// The hero before and after an advance: both rarities and levels, the advanced card's art and six values.
class HeroAdvanceResult : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroAdvancedTip.ccbi";
  static constexpr const char* kClassName = "HeroAdvanceResult";

  static HeroAdvanceResult* create();
  HeroAdvanceResult();
  // Null when the layout cannot be read.
  static HeroAdvanceResult* make();
  static HeroAdvanceResult* make(const Card& before, const Card& after);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  void fill();

  Card _before;
  Card _after;
  // Not retained: parts of the layout tree.
  HeroRarity* _rarity1 = nullptr;
  HeroRarity* _rarity2 = nullptr;
  HeroRarity* _heroRarityBG = nullptr;
  engine::Node* _heroLv1 = nullptr;
  engine::Node* _heroLv2 = nullptr;
  engine::Node* _heroLvTitle1 = nullptr;
  engine::Node* _heroLvTitle2 = nullptr;
  engine::Node* _heroTitle = nullptr;
  engine::Node* _heroName = nullptr;
  engine::Sprite* _heroImage = nullptr;
  engine::Node* _values[6] = {};
  LayoutMembers _ownMembers;
};

class HeroAdvanceResultBuilderLoader
    : public NodeLoader<HeroAdvanceResultBuilderLoader, HeroAdvanceResult, engine::LayerBuilder> {};
