#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// One main-formation site: a button the owning screen wires (a hero index in its tag), the hero's art, its
// rarity frame and the carrier of the fate flash. No logic of its own.
class HeroFormationHeroSet : public engine::InputLayer,
                             public engine::MemberBinder,
                             public engine::LayoutLoaded,
                             public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroFormationHeroSet.ccbi";
  static constexpr int kEffectZ = 10;

  static HeroFormationHeroSet* create();
  HeroFormationHeroSet();

  engine::PushButton* getButton() const { return _button; }
  HeroRarity* getHeroRarity() const { return _heroRarity; }
  engine::Sprite* getHeroImage() const { return _heroImage; }
  engine::Node* getEffect() const { return _effect; }
  // Lifts the flash carrier above the art, then plays the named timeline of the widget (none when missing).
  void setAnimation(const std::string& timeline);
  // A dragged hero let go: the first site button under the touch gets its touch-up; false when none lies there.
  template <typename Sets>
  static bool releaseOnSite(const Sets& sets, engine::Touch* touch) {
    for (HeroFormationHeroSet* set : sets)
      if (set && set->releaseOnButton(touch)) return true;
    return false;
  }

  // The picture that follows a hero dragged off a site button: the art centred on the button, tagged with the
  // button's hero index, on the layer at z. Null when no sprite can be made.
  static engine::Sprite* makeDragPicture(engine::Node* layer, engine::PushButton* button, engine::Texture* art, int z);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  bool releaseOnButton(engine::Touch* touch);

  // Not retained: parts of the layout tree.
  engine::PushButton* _button = nullptr;
  HeroRarity* _heroRarity = nullptr;
  engine::Sprite* _heroImage = nullptr;
  engine::Node* _effect = nullptr;
  LayoutMembers _members;
};

class HeroFormationHeroSetLoader
    : public NodeLoader<HeroFormationHeroSetLoader, HeroFormationHeroSet, engine::LayerBuilder> {};
