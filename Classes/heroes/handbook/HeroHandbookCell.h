#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// One hero type of the hero handbook grid: its portrait, dim until the player has met the type, and the frame
// of the best rarity reached.
class HeroHandbookCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroesHandbook_Cell.ccbi";

  static HeroHandbookCell* create();
  HeroHandbookCell();
  // Null when the layout cannot be read.
  static HeroHandbookCell* createLayer();

  void setTexture(engine::Texture* texture);
  // 0 is a type never met.
  void setRarity(int rarity);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Sprite* _heroIconTexture = nullptr;
  HeroRarity* _heroRarity = nullptr;
  LayoutMembers _members;
};

class HeroHandbookCellLoader : public NodeLoader<HeroHandbookCellLoader, HeroHandbookCell, engine::LayerBuilder> {};
