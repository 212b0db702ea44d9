#pragma once

#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/ERarity.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// One piece of the equipment handbook: its icon, dim while the player has never owned it, its rarity frame and
// a tap reported to the click delegate. Used by the handbook grid and the equipment page.
class EquipHandbookCell : public engine::InputLayer,
                          public engine::MemberBinder,
                          public engine::ActionBinder,
                          public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroesHandbook_Equip_Detailed_EquipCell.ccbi";
  using ClickDelegate = std::function<void(EquipHandbookCell*)>;

  static EquipHandbookCell* create();
  EquipHandbookCell();
  // Null when the layout cannot be read.
  static EquipHandbookCell* createLayer();

  void setTexture(engine::Texture* texture);
  void setRarity(bool owned, ERarity::Enum rarity);
  // Scales the frame holding the icon (two levels above it), not the cell.
  void setScale(float s) override;
  void setClickDelegate(ClickDelegate fn) { _clickDelegate = std::move(fn); }
  void iconClicked(engine::Node* sender);
  engine::Sprite* icon() const { return _icon; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  ClickDelegate _clickDelegate;
  // Not retained: parts of the layout tree.
  engine::Sprite* _icon = nullptr;
  HeroRarity* _equipRarity = nullptr;
  LayoutMembers _members;
};

class EquipHandbookCellLoader : public NodeLoader<EquipHandbookCellLoader, EquipHandbookCell, engine::LayerBuilder> {};
