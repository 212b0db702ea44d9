/*
 * Draws one day of the login calendar. The layout's nodes arrive by name through bindMember, which
 * stores them in the fields the constructor registered, so binding has to come before fill. fill
 * hides the parts that depend on the reward, finds the table row for the reward type and shows
 * only what that row supplies; setChecked handles the taken mark separately.
 */
#include "shop/ContinueRewardCell.h"

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/ItemPrototype.h"
#include "data/L10NPrototype.h"
#include "data/NpcPrototype.h"
#include "engine/ui/TextHolder.h"
#include "runtime/HeroRarity.h"

namespace {

// An id's range is its quotient by 100000: 512345 gives 5 and is looked up as a hero, 600001 gives
// 6 and is looked up as an NPC.
constexpr int kHeroRange = 5;
constexpr int kNpcRange = 6;
constexpr int kRangeDivisor = 100000;

// A layout may lack a node, so a null one is skipped.
void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

ContinueRewardCell* ContinueRewardCell::create() { return engine::makeAutoreleased<ContinueRewardCell>(); }

ContinueRewardCell::ContinueRewardCell() {
  // Each string must equal the name the layout gives the node. The field's address is registered,
  // so a bind fills the field itself.
  _members.add("_titleLabel", &_titleLabel);
  _members.add("_cardSprite", &_cardSprite);
  _members.add("_dayLabel", &_dayLabel);
  _members.add("_itemSprite", &_itemSprite);
  _members.add("_itemOverlayLabel", &_itemOverlayLabel);
  _members.add("_rarity1", &_rarity1);
  _members.add("_rarity2", &_rarity2);
  _members.add("_checkFlag", &_checkFlag);
  _members.add("_equipRarity", &_equipRarity);
}

// The skin test comes first because a skin is told by its type alone; the id ranges apply only to
// cards.
const GenericItem* ContinueRewardCell::cardOf(int rewardType, int rewardId) const {
  if (rewardType == kSkin) return DBTableBase<HeroSkinPrototype, int>::findByID(rewardId);
  if (rewardId / kRangeDivisor == kHeroRange) return DBTableBase<HeroPrototype, int>::findByID(rewardId);
  if (rewardId / kRangeDivisor == kNpcRange) return DBTableBase<NpcPrototype, int>::findByID(rewardId);
  return nullptr;
}

void ContinueRewardCell::fill(int day, int rewardType, int rewardId, int number) {
  // Everything a reward may switch on is hidden first, so a missing row or a different reward type
  // leaves no stale picture, number or frame. The check mark is not touched here.
  for (engine::Node* node :
       {static_cast<engine::Node*>(_rarity1), static_cast<engine::Node*>(_rarity2),
        static_cast<engine::Node*>(_cardSprite), static_cast<engine::Node*>(_itemSprite), _itemOverlayLabel})
    setShown(node, false);
  setLabelText(_dayLabel, "第" + std::to_string(day) + "天");
  // Visibility follows the type alone; the rarity value is set further down, once the row is
  // found.
  setShown(_equipRarity, rewardType == kEquip);

  engine::Sprite* sprite = nullptr;
  engine::Texture* texture = nullptr;
  if (rewardType == kItem || rewardType == kEquip) {
    const GenericItem* row = rewardType == kItem
                                 ? static_cast<const GenericItem*>(DBTableBase<ItemPrototype, int>::findByID(rewardId))
                                 : DBTableBase<EquipPrototype, int>::findByID(rewardId);
    // The sprite is chosen only with a row at hand; without one it stays null and the last step
    // shows no picture.
    if (row) {
      sprite = _itemSprite;
      texture = row->getIconTexture();
      setLabelText(_titleLabel, row->getLocalizedName());
      // Only plain items get the number overlay, and they get it for a count of 1 too. Equipment
      // shows its rarity instead.
      if (rewardType == kItem) {
        setShown(_itemOverlayLabel, true);
        setLabelText(_itemOverlayLabel, std::to_string(number));
      } else if (_equipRarity) {
        _equipRarity->setRatity(row->getRarity());
      }
    }
  } else if (rewardType == kCard || rewardType == kSkin) {
    if (const GenericItem* row = cardOf(rewardType, rewardId)) {
      sprite = _cardSprite;
      const bool card = rewardType == kCard;
      // A card's avatar is picked by its own rarity, while a skin uses Green whatever its row
      // says.
      texture = row->getAvatarTexture(card ? row->getRarity() : ERarity::Green);
      setLabelText(_titleLabel, localizedString(card ? "msg_28" : "msg_27") + row->getLocalizedName());
      if (card) {
        for (HeroRarity* frame : {_rarity1, _rarity2}) {
          if (!frame) continue;
          frame->setVisible(true);
          frame->setRatity(row->getRarity());
        }
      }
    }
  }
  // Runs after the name is set because it reads the title back and puts the count in front: 3 of
  // "X" becomes "3X", while a count of 1 leaves "X".
  if (auto* title = dynamic_cast<engine::TextHolder*>(_titleLabel); title && number > 1)
    title->setText(std::to_string(number) + title->text());
  if (sprite && texture) {
    sprite->setVisible(true);
    sprite->setTexture(texture);
  }
}

void ContinueRewardCell::setChecked(bool checked) { setShown(_checkFlag, checked); }

// Reads the fields at call time, so a member not bound yet gives null just like an unknown name. A
// new member has to be added here as well as in the constructor.
engine::Node* ContinueRewardCell::boundMember(const std::string& name) const {
  const std::pair<const char*, engine::Node*> members[] = {{"_titleLabel", _titleLabel},
                                                           {"_cardSprite", _cardSprite},
                                                           {"_dayLabel", _dayLabel},
                                                           {"_itemSprite", _itemSprite},
                                                           {"_itemOverlayLabel", _itemOverlayLabel},
                                                           {"_rarity1", _rarity1},
                                                           {"_rarity2", _rarity2},
                                                           {"_checkFlag", _checkFlag},
                                                           {"_equipRarity", _equipRarity}};
  for (const auto& [key, node] : members)
    if (name == key) return node;
  return nullptr;
}

// Nodes meant for another target are refused, even when their name matches one of this cell's.
bool ContinueRewardCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
