#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

class HeroRarity;
class PieceIconCell;
namespace engine {
class Sprite;
}

// One prize of the lucky roller: the group of its kind (equipment, item, recipe piece or hero) with picture,
// rarity and count, and a tool tip with its name.
class LuckyRollerCell : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_LuckyRoller_Cell.ccbi";
  static constexpr int kTipLabelTag = 1;

  static LuckyRollerCell* make();
  static LuckyRollerCell* create();
  LuckyRollerCell();

  void setInfo(const int& itemId, const int& count);
  void setTipDesc(int itemId);
  // Plays the named timeline of the cell.
  void setAnimation(const std::string& timeline);
  // The key of the tip text of an id.
  static std::string tipKey(int itemId);

  engine::Node* tip() const { return _tip; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Shows the group and its count (hidden for one or less).
  void showGroup(engine::Node* group, engine::Node* numberNode, engine::Node* number, int count);

  // Not retained: parts of the layout tree.
  engine::Node* _equip = nullptr;
  engine::Sprite* _equipIcon = nullptr;
  HeroRarity* _equipRarity = nullptr;
  engine::Node* _equipNumberNode = nullptr;
  engine::Node* _equipNumber = nullptr;
  engine::Node* _item = nullptr;
  engine::Sprite* _itemIcon = nullptr;
  engine::Node* _itemNumberNode = nullptr;
  engine::Node* _itemNumber = nullptr;
  engine::Node* _piece = nullptr;
  PieceIconCell* _pieceCell = nullptr;
  engine::Node* _pieceNumberNode = nullptr;
  engine::Node* _pieceNumber = nullptr;
  engine::Node* _hero = nullptr;
  engine::Sprite* _heroIcon = nullptr;
  HeroRarity* _heroRarity = nullptr;
  engine::Node* _heroNumberNode = nullptr;
  engine::Node* _heroNumber = nullptr;
  engine::Node* _tip = nullptr;
  engine::Node* _button = nullptr;
  LayoutMembers _members;
};

class LuckyRollerCellLoader : public NodeLoader<LuckyRollerCellLoader, LuckyRollerCell, engine::LayerBuilder> {};
