#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

namespace engine {
class ColorLayer;
class Texture;
}  // namespace engine

// One hero of a horizontal hero list: its icon and rarity, whether it stands in the main or the auxiliary
// formation, and whether it is the chosen one.
class InhibitorCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Inhibitor_Cell.ccbi";

  static InhibitorCell* create();
  InhibitorCell();
  // Null when the layout cannot be read.
  static InhibitorCell* make();
  static InhibitorCell* make(const Card& card);

  // Null keeps the layout's icon.
  void setIcon(engine::Texture* texture);
  void setRarity(int rarity);
  void setIsInSite(bool on);
  void setIsInAuxSite(bool on);
  void setSelected(bool on);
  void setHighlighted(bool on);
  // Icon, rarity and the two formation marks of the hero.
  void setCard(const Card& card);

  engine::Node* selectedFlag() const { return _selectedFlag; }
  engine::Node* inSiteFlag() const { return _inSiteFlag; }
  engine::Node* auxSiteFlag() const { return _auxiliartyFormationUsing; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Sprite* _iconSprite = nullptr;
  engine::Sprite* _inSiteFlag = nullptr;
  engine::Sprite* _auxiliartyFormationUsing = nullptr;
  engine::ColorLayer* _mask = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Sprite* _selectedFlag = nullptr;
  LayoutMembers _members;
};

class InhibitorCellLoader : public NodeLoader<InhibitorCellLoader, InhibitorCell, engine::LayerBuilder> {};
