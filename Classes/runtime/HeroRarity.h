#pragma once

#include <array>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/ERarity.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

// The rarity frame: one bound sprite per rarity value ("_raritySprites0" to "_raritySprites5"), one shown.
class HeroRarity : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr int kFrames = 6;
  static HeroRarity* create();
  HeroRarity();

  // Hides every frame, then shows the one of the rarity (frame 0 for a negative value; none above 5).
  void setRatity(ERarity::Enum rarity);
  engine::Sprite* frame(int index) const;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::array<engine::Sprite*, kFrames> _raritySprites{};  // not retained: parts of the layout tree
  LayoutMembers _members;
};

class HeroRarityLoader : public NodeLoader<HeroRarityLoader, HeroRarity, engine::LayerBuilder> {};
