#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

namespace engine {
class Sprite;
}
class HeroRarity;
class PieceIconCell;

// One attachment of a mail: the item's icon, rarity frame, name and count; a currency shows its amount as
// its name.
class NoticeRewardCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Notice_DetiledCell.ccbi";
  static constexpr int kGold = 999999;
  static constexpr int kGems = 999998;
  static constexpr int kExperience = 999996;
  static constexpr int kFirstPiece = 300000;
  static constexpr int kLastPiece = 399999;

  // Null when the layout cannot be read.
  static NoticeRewardCell* make();
  static NoticeRewardCell* create();
  NoticeRewardCell();

  // An id that no table holds leaves the cell as it was.
  void setContent(int itemId, int count);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Sprite* _iconSprite = nullptr;
  engine::Node* _numLabel = nullptr;
  engine::Node* _nameLabel = nullptr;
  HeroRarity* _rarityFrame = nullptr;
  PieceIconCell* _pieceIconCell = nullptr;
  LayoutMembers _members;
};

class NoticeRewardCellLoader : public NodeLoader<NoticeRewardCellLoader, NoticeRewardCell, engine::LayerBuilder> {};
