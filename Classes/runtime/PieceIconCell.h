#pragma once

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/ERarity.h"
#include "data/FormulaCombinePrototype.h"
#include "data/PiecePrototype.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "runtime/HeroRarity.h"

// The icon of an equipment piece or a recipe: the equipment's icon, the piece's own icon and a rarity frame.
// A row that a content refers to and the tables lack leaves the cell as it was (logged).
class PieceIconCell : public engine::InputLayer,
                      public engine::MemberBinder,
                      public engine::LayoutLoaded,
                      public HasLayoutMembers {
 public:
  static PieceIconCell* create();
  PieceIconCell();

  void setEquipIcon(engine::Texture* texture);
  void setPieceIcon(engine::Texture* texture);
  void setRarity(ERarity::Enum rarity);
  // The piece's equipment icon, its own icon and its rarity.
  void setContent(const PiecePrototype* piece);
  // The piece of that id, when the piece table has it.
  void setContent(int pieceId);
  // The equipment icon and rarity of what the recipe makes; the piece icon stays.
  void setContent(const FormulaCombinePrototype* recipe);

  engine::Sprite* equipIcon() const { return _equipIcon; }
  engine::Sprite* pieceIcon() const { return _pieceIcon; }
  HeroRarity* rarityFrame() const { return _rarity; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Sprite* _equipIcon = nullptr;  // not retained: parts of the layout tree
  engine::Sprite* _pieceIcon = nullptr;
  HeroRarity* _rarity = nullptr;
  LayoutMembers _members;
};

class PieceIconCellLoader : public NodeLoader<PieceIconCellLoader, PieceIconCell, engine::LayerBuilder> {};
