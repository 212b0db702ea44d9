#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

// One portrait ("eye") of the fate-skill overlay, in the frame of its rarity.
class HeroEyeObject : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr int kRarities = 5;

  static HeroEyeObject* create();
  HeroEyeObject();

  void setEyeTexture(engine::Texture* texture);
  // Shows the frame of rarity 1 to 5 only; any other value shows none.
  void setRarity(int rarity);

  engine::Sprite* eyeSprite() const { return _eyeSprite; }
  engine::Node* rarityNode(int rarity) const;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Sprite* _eyeSprite = nullptr;  // not retained: parts of the layout tree
  std::array<engine::Node*, kRarities> _rarityNodes{};
  LayoutMembers _members;
};

class HeroEyeObjectLoader : public NodeLoader<HeroEyeObjectLoader, HeroEyeObject, engine::LayerBuilder> {};
