#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Texture;
}

// One skin of a hero type's skin strip: its icon, whether it is the one chosen on the screen, worn and owned.
class HeroSkinTableCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroSkinTableCell.ccbi";

  static HeroSkinTableCell* create();
  HeroSkinTableCell();
  // Null when the layout cannot be read.
  static HeroSkinTableCell* make();

  // Null keeps the layout's icon.
  void setIcon(engine::Texture* texture);
  // An unchosen skin is masked.
  void setSelected(bool selected);
  void setInUse(bool inUse);
  // A skin the player lacks says so.
  void setHasSkin(bool has);
  void setHighlighted(bool on);

  engine::Sprite* iconImage() const { return _iconImage; }
  engine::Node* selectFlag() const { return _selectFlag; }
  engine::Node* lackLabel() const { return _lackLabel; }
  engine::Node* unselectedMask() const { return _unselectedMask; }
  engine::PushButton* controlButton() const { return _controlButton; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Sprite* _iconImage = nullptr;
  engine::Sprite* _selectFlag = nullptr;
  engine::PushButton* _controlButton = nullptr;
  engine::Node* _lackLabel = nullptr;
  engine::Node* _unselectedMask = nullptr;
  engine::Node* _iconSize = nullptr;
  LayoutMembers _members;
};

class HeroSkinTableCellLoader : public NodeLoader<HeroSkinTableCellLoader, HeroSkinTableCell, engine::LayerBuilder> {};
