#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

class HeroRarity;
class TwistedFateScene;
namespace engine {
class Sprite;
}

// One card of twisted fate: the prize it hides (picture, rarity, text), whether the player chose it, and the
// mask of a prize not won.
class TwistedFateCard : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  static TwistedFateCard* create();
  TwistedFateCard();

  // Keeps the three and refreshes.
  void resetCard(TwistedFateScene* scene, int itemId, int count);
  void choose();
  void dismiss();
  void addGot();
  void addMask();
  void updateUI();
  void cardClicked(engine::Node* sender, int events);
  // The text under a prize: "X<count>" for the currencies, the name alone for one, else name "X" count.
  static std::string prizeText(int itemId, int count);

  bool isChosen() const { return _chosen; }
  bool isMasked() const { return _masked; }
  int itemId() const { return _itemId; }
  int count() const { return _count; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  TwistedFateScene* _scene = nullptr;  // not owned: the card lives in the scene's tree
  int _itemId = 0;
  int _count = 0;
  bool _chosen = false;
  bool _masked = false;
  // Not retained: parts of the layout tree.
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _text = nullptr;
  engine::Node* _chosenLabel = nullptr;
  engine::Node* _gotLabel = nullptr;
  engine::Node* _mask = nullptr;
  LayoutMembers _members;
};

class TwistedFateCardLoader : public NodeLoader<TwistedFateCardLoader, TwistedFateCard, engine::LayerBuilder> {};
