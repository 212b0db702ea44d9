#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// Scene 10: one hero card with its art, names, six values, control, level and experience bar, rarity and skill,
// and the ways to its level-up, advance, skin and detail screens. It sends nothing.
class HeroOverviewScene : public engine::InputLayer,
                          public engine::MemberBinder,
                          public engine::ActionBinder,
                          public engine::LayoutLoaded,
                          public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroOverviewLayer.ccbi";
  static constexpr int kLayerTag = 1;

  // A new scene holding the screen at tag 1.
  static engine::Scene* scene();
  static HeroOverviewScene* create();
  HeroOverviewScene();

  void setCard(const Card& card);
  void closeClicked(engine::Node* sender);
  // Both open their screens with no hero chosen.
  void levelUpClicked(engine::Node* sender);
  void advanceClicked(engine::Node* sender);
  void skinClicked(engine::Node* sender);
  void detailClicked(engine::Node* sender);

  const Card& card() const { return _card; }
  engine::ProgressFill* expBar() const { return _expBar.get(); }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  Card _card;
  engine::Retained<engine::ProgressFill> _expBar;
  // Not retained: parts of the layout tree.
  engine::Sprite* _cardImage = nullptr;
  engine::Node* _cardTitle = nullptr;
  engine::Node* _cardName = nullptr;
  engine::Node* _values[6] = {};
  engine::Node* _controlLabel = nullptr;
  engine::Node* _levelLabel = nullptr;
  engine::Sprite* _expBarImage = nullptr;
  HeroRarity* _heroRarity = nullptr;
  HeroRarity* _rarityBG = nullptr;
  engine::Node* _skillName = nullptr;
  engine::Node* _skillDec = nullptr;
  engine::Sprite* _skillIconImage = nullptr;
  LayoutMembers _members;
};

class HeroOverviewSceneLoader : public NodeLoader<HeroOverviewSceneLoader, HeroOverviewScene, engine::LayerBuilder> {};
