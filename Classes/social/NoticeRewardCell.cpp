/*
 * Loads a reward row from its layout, binds the named parts to pointers and fills them for an item
 * id and count. Since a list may reuse the cell, both branches of setContent set what the other
 * one changes, such as the visibility of the count and of the piece icon.
 */
#include "social/NoticeRewardCell.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/ItemPrototype.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"
#include "runtime/PieceIconCell.h"

NoticeRewardCell* NoticeRewardCell::create() { return engine::makeAutoreleased<NoticeRewardCell>(); }

NoticeRewardCell::NoticeRewardCell() {
  _members.add("_iconSprite", &_iconSprite);
  _members.add("_numLabel", &_numLabel);
  _members.add("_nameLabel", &_nameLabel);
  _members.add("_rarityFrame", &_rarityFrame);
  _members.add("_pieceIconCell", &_pieceIconCell);
}

NoticeRewardCell* NoticeRewardCell::make() {
  return dynamic_cast<NoticeRewardCell*>(loadCCB(kLayout, "NoticeRewardCell", NoticeRewardCellLoader::loader()));
}

void NoticeRewardCell::setContent(int itemId, int count) {
  engine::Texture* icon = nullptr;
  if (itemId == kGold || itemId == kGems || itemId == kExperience) {
    const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(itemId);
    icon = row ? row->getIconTexture() : nullptr;
    if (_rarityFrame) _rarityFrame->setRatity(static_cast<ERarity::Enum>(0));
    if (_numLabel && _numLabel->parent()) _numLabel->parent()->setVisible(false);
    // The amount takes the place of the name: 500 gold shows as "500", and the count's parent node
    // is hidden.
    setLabelText(_nameLabel, std::to_string(count));
    if (_pieceIconCell) _pieceIconCell->setVisible(false);
  } else {
    const GenericItem* item = GenericItem::getGenericItem(itemId);
    if (!item) return;
    // Both ends are included: 300000 and 399999 are pieces, while 400000 is not and hides the
    // piece icon.
    const bool piece = itemId >= kFirstPiece && itemId <= kLastPiece;
    if (_pieceIconCell) {
      if (piece) _pieceIconCell->setContent(itemId);
      _pieceIconCell->setVisible(piece);
    }
    if (_rarityFrame) _rarityFrame->setRatity(item->getRarity());
    if (_numLabel && _numLabel->parent()) _numLabel->parent()->setVisible(true);
    setLabelText(_nameLabel, item->getLocalizedName());
    setLabelText(_numLabel, std::to_string(count));
    icon = item->getIconTexture();
  }
  // Without a texture the sprite keeps its previous one.
  if (icon && _iconSprite) _iconSprite->setTexture(icon);
}

bool NoticeRewardCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
